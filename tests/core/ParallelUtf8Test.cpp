// UTF-8 decoded in two halves on two threads: whatever lies where the halves
// meet (a fault, a character cut in two, a byte-order mark), the codes, the
// fault with its offset and the count of replacements are those of the
// one-thread converter, which the other codepage tests check.

#include "ParallelUtf8ToWindows1251.h"
#include "Utf8Fault.h"
#include "Utf8Pieces.h"
#include "Utf8ToWindows1251.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using codepage::ParallelUtf8ToWindows1251;
using codepage::Utf8Fault;
using Unmappable = codepage::Utf8ToWindows1251::Unmappable;
using testsupport::Utf8Outcome;

// Long enough that each of the pieces below is split; a mix of one-, two-
// and three-byte characters, so that the halves meet at every kind of
// byte as the text moves.
constexpr std::size_t kPiece = 2 * ParallelUtf8ToWindows1251::kSmallestSplit + 40;

std::string letter()
{
    const std::string phrase = "Привет, мир! «Ёлка» — №5 за 10 €.\r\n";
    std::string text;
    while (text.size() < 2 * kPiece)
        text += phrase;
    return text;
}

// Built by concatenation: GCC 12 warns falsely about std::string::insert.
std::string inserted(const std::string &text, std::size_t at, const std::string &bytes)
{
    return text.substr(0, at) + bytes + text.substr(at);
}

Utf8Outcome onTwoThreads(const std::string &utf8, Unmappable unmappable, const std::vector<std::size_t> &pieces)
{
    ParallelUtf8ToWindows1251 converter(unmappable, 2);
    return testsupport::convertInPiecesWith(converter, utf8, pieces, ParallelUtf8ToWindows1251::kExtraRoom);
}

void expectSameOutcome(const Utf8Outcome &two, const Utf8Outcome &one)
{
    EXPECT_EQ(two.fault, one.fault);
    EXPECT_EQ(two.offset, one.offset);
    EXPECT_EQ(two.replaced, one.replaced);
    EXPECT_TRUE(two.text == one.text) << "the codes differ (" << two.text.size() << " against " << one.text.size()
                                      << ")";
}

struct InsertCase {
    const char *name;
    std::string bytes;
};

class ParallelUtf8Insert : public testing::TestWithParam<InsertCase> {};

// The bytes put at every offset near the middle of the first and of the
// second piece, in both modes.
TEST_P(ParallelUtf8Insert, SameOutcomeAsOneThread)
{
    const std::string base = letter();
    const std::vector<std::size_t> pieces{kPiece};
    for (const std::size_t middle : {kPiece / 2, kPiece + kPiece / 2}) {
        for (std::size_t at = middle - 5; at <= middle + 5; ++at) {
            const std::string text = inserted(base, at, GetParam().bytes);
            for (const Unmappable unmappable : {Unmappable::Refuse, Unmappable::Replace}) {
                SCOPED_TRACE(testing::Message() << "inserted at " << at << ", "
                                                << (unmappable == Unmappable::Refuse ? "refusing" : "replacing"));
                expectSameOutcome(onTwoThreads(text, unmappable, pieces),
                                  testsupport::convertInPieces(text, unmappable, pieces));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParallelUtf8Insert,
    testing::Values(InsertCase{"WholeCharacter", "Ж"},
                    InsertCase{"ByteThatIsNeverUtf8", "\xFF"},
                    InsertCase{"StrayContinuationByte", "\x80"},
                    InsertCase{"LeadBeforeAscii", "\xD0" "a"},
                    InsertCase{"ThreeByteCutShort", "\xE2\x80"},
                    InsertCase{"CharacterWithoutCode", "\xE2\x9C\x93"},
                    InsertCase{"ByteOrderMarkInside", "\xEF\xBB\xBF"}),
    testsupport::CaseName{});

TEST(ParallelUtf8, FaultInTheFirstHalfWinsOverOneInTheSecond)
{
    const std::string text =
        inserted(inserted(letter().substr(0, kPiece), 3 * kPiece / 4, "\xFF"), kPiece / 4, "\xC3\xA9");
    const Utf8Outcome outcome = onTwoThreads(text, Unmappable::Refuse, {});
    ASSERT_EQ(outcome.fault, Utf8Fault::Kind::NoCode);
    EXPECT_EQ(outcome.offset, kPiece / 4);
}

TEST(ParallelUtf8, FaultInTheSecondHalfKeepsItsOffsetInTheWholeInput)
{
    const std::size_t at = kPiece + 3 * kPiece / 4;
    const std::string text = inserted(letter(), at, "\x80");
    const Utf8Outcome outcome = onTwoThreads(text, Unmappable::Refuse, {kPiece});
    ASSERT_EQ(outcome.fault, Utf8Fault::Kind::Malformed);
    EXPECT_EQ(outcome.offset, at);
}

TEST(ParallelUtf8, ByteOrderMarkDroppedOnlyAtTheStart)
{
    const std::string text = "\xEF\xBB\xBF" + letter();
    const std::vector<std::size_t> pieces{kPiece};
    const Utf8Outcome two = onTwoThreads(text, Unmappable::Refuse, pieces);
    ASSERT_FALSE(two.fault);
    expectSameOutcome(two, testsupport::convertInPieces(text, Unmappable::Refuse, pieces));
    EXPECT_EQ(two.text.substr(0, 6), "\xCF\xF0\xE8\xE2\xE5\xF2");
}

} // namespace
