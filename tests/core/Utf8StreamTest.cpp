// UTF-8 into Windows-1251 in pieces: the same codes, faults and offsets
// wherever the input is cut, a byte-order mark dropped only at the start,
// and every kind of malformed input refused at the first byte of its
// sequence.

#include "codepage/Utf8Failure.h"
#include "codepage/Utf8ToWindows1251.h"
#include "codepage/Windows1251.h"
#include "support/CaseName.h"
#include "support/EveryCode.h"
#include "support/RandomCodes.h"
#include "support/Utf8Pieces.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>

namespace {

using codepage::Utf8Failure;
using codepage::Utf8ToWindows1251;

using Outcome = testsupport::Utf8Outcome;
using testsupport::convertInPieces;

// A text that must convert without a fault even when malformed input and characters without a code
// both stop the conversion; windows1251 is the entire expected output.
struct GoodCase {
    const char *name;
    std::string utf8;
    std::string windows1251;
};

class Utf8StreamGood : public testing::TestWithParam<GoodCase> {};

TEST_P(Utf8StreamGood, SameCodesWhereverTheInputIsCut)
{
    const GoodCase &c = GetParam();
    // A size of 0 makes convertInPieces hand over the whole input at once, the uncut baseline.
    // Size 1 then cuts between every two bytes, and sizes up to 7 move the cuts through the
    // characters of two and three bytes.
    for (std::size_t piece = 0; piece <= 7; ++piece) {
        const Outcome outcome = convertInPieces(c.utf8, testsupport::kStopBoth, {piece});
        ASSERT_FALSE(outcome.fault) << "pieces of " << piece << ", offset " << outcome.offset;
        EXPECT_EQ(outcome.text, c.windows1251) << "pieces of " << piece;
    }
}

// The long ASCII case puts 36 one-byte characters before a two-byte letter, 38 bytes in all. In
// the byte-order mark cases the three bytes EF BB BF yield no code, so a text of nothing else
// gives an empty result.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8StreamGood,
    testing::Values(
        GoodCase{"LetterWithCrLf", "Привет,\r\nмир!\r\n", "\xCF\xF0\xE8\xE2\xE5\xF2,\r\n\xEC\xE8\xF0!\r\n"},
        GoodCase{"LetterWithLf", "Ёж\nёж\n", "\xA8\xE6\n\xB8\xE6\n"},
        GoodCase{"ByteOrderMarkDropped", "\xEF\xBB\xBF\xD0\xAF", "\xDF"},
        GoodCase{"OnlyAByteOrderMark", "\xEF\xBB\xBF", ""},
        GoodCase{"ThreeByteCharacters", "€ — №™", "\x88 \x97 \xB9\x99"},
        GoodCase{"ControlCharacter0098", "a\xC2\x98z", "a\x98z"},
        GoodCase{"LongAsciiRunThenLetter", "abcdefghijklmnopqrstuvwxyz0123456789Ж", "abcdefghijklmnopqrstuvwxyz0123456789\xC6"},
        GoodCase{"EveryCodeBackFromItsUtf8", codepage::utf8FromWindows1251(testsupport::everyCode()), testsupport::everyCode()},
        GoodCase{"Empty", "", ""}),
    testsupport::CaseName{});

// The offset counts bytes from 0 over the whole input, not within a piece, so one value holds for
// every piece size.
struct BadCase {
    const char *name;
    std::string utf8;
    Utf8Failure::Kind kind;
    std::uint64_t offset;
};

class Utf8StreamBad : public testing::TestWithParam<BadCase> {};

TEST_P(Utf8StreamBad, FaultNamesTheFirstByteOfTheSequence)
{
    const BadCase &c = GetParam();
    for (std::size_t piece = 0; piece <= 5; ++piece) {
        const Outcome outcome = convertInPieces(c.utf8, testsupport::kStopBoth, {piece});
        // Must stop the test here: the next check dereferences the optional, which is empty when
        // no fault came.
        ASSERT_TRUE(outcome.fault) << "pieces of " << piece;
        EXPECT_EQ(*outcome.fault, c.kind) << "pieces of " << piece;
        EXPECT_EQ(outcome.offset, c.offset) << "pieces of " << piece;
    }
}

constexpr auto kMalformed = Utf8Failure::Kind::Malformed;
constexpr auto kNoCode = Utf8Failure::Kind::NoCode;

// Offsets follow from the byte lengths before the bad sequence: a mark of 3 bytes and "Ж" of 2 put
// the FF at 5. Sequences cut off by the end of the input can only be told once convertInPieces
// calls finish(), and still report their lead byte: after "Жж", 4 bytes, the D0 is at 4. Literals
// are split before "A" because it would otherwise be read as another hex digit of the escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8StreamBad,
    testing::Values(
        BadCase{"StrayContinuationByte", "ab\x80", kMalformed, 2},
        BadCase{"LeadFollowedByAscii", "Ж\xD0" "A", kMalformed, 2},
        BadCase{"CutOffAtTheEnd", "Жж\xD0", kMalformed, 4},
        BadCase{"CutOffThreeByteAtTheEnd", "x\xE2\x82", kMalformed, 1},
        BadCase{"OverlongTwoByte", "\xC0\xAF", kMalformed, 0},
        BadCase{"OverlongThreeByte", "ok\xE0\x80\xAF", kMalformed, 2},
        BadCase{"Surrogate", "\xED\xA0\x80", kMalformed, 0},
        BadCase{"PastU10FFFF", "\xF4\x90\x80\x80", kMalformed, 0},
        BadCase{"ByteF5", "\xF5", kMalformed, 0},
        BadCase{"Latin1Byte", "caf\xE9", kMalformed, 3},
        BadCase{"OffsetCountsTheByteOrderMark", "\xEF\xBB\xBFЖ\xFF", kMalformed, 5},
        BadCase{"ChineseCharacter", "Ж中", kNoCode, 2},
        BadCase{"FourByteCharacter", "a\xF0\x9F\x98\x80", kNoCode, 1},
        BadCase{"C1ControlOtherThan0098", "\xC2\x81", kNoCode, 0},
        BadCase{"ByteOrderMarkInTheMiddle", "a\xEF\xBB\xBF", kNoCode, 1},
        BadCase{"LatinLetterWithAccent", "caf\xC3\xA9", kNoCode, 3}),
    testsupport::CaseName{});

// The 12 bytes hold characters of 2, 3, 1, 4 and 2 bytes. Pieces of 3 cut "中" after its first byte
// and the four-byte character before its last, yet each must give one "?" and count once, not once
// per byte or per piece.
TEST(Utf8Stream, ReplacesAndCountsCharactersWithoutCode)
{
    const Outcome outcome = convertInPieces("Ж中a\xF0\x9F\x98\x80\xC3\xA9", testsupport::kReplaceUnmappable, {3});
    ASSERT_FALSE(outcome.fault);
    EXPECT_EQ(outcome.text, "\xC6?a??");
    EXPECT_EQ(outcome.replaced, 3u);
}

// "中" takes bytes 0 to 2 and is replaced, then C3 at 3 is followed by "(", which is no
// continuation byte. This policy forgives only well-formed characters without a code, so the
// conversion still ends in a fault.
TEST(Utf8Stream, MalformedInputStopsWhereCharactersWithoutCodeAreReplaced)
{
    const Outcome outcome = convertInPieces("中\xC3(", testsupport::kReplaceUnmappable);
    ASSERT_TRUE(outcome.fault);
    EXPECT_EQ(*outcome.fault, kMalformed);
    EXPECT_EQ(outcome.offset, 3u);
}

// Random texts in every piece size up to a few characters, against the
// whole-text converter.
TEST(Utf8Stream, RandomTextsInRandomPieces)
{
    std::mt19937 random(98);
    // Starts at 1, since 0 would mean the whole text in one piece. One size is drawn per trial and
    // repeated to the end of that text.
    std::uniform_int_distribution<std::size_t> piece(1, 9);
    for (int trial = 0; trial < 200; ++trial) {
        const std::string codes = testsupport::randomCodes(random, 300);
        const std::string utf8 = codepage::utf8FromWindows1251(codes);
        const Outcome outcome = convertInPieces(utf8, testsupport::kStopBoth, {piece(random)});
        ASSERT_FALSE(outcome.fault) << "trial " << trial;
        ASSERT_EQ(outcome.text, codes) << "trial " << trial;
    }
}

} // namespace
