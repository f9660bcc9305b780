// The converter over longer texts, where it decodes whole blocks at a time,
// against texts made by the platform's own converter: the same codes in any
// reads, a character cut by a block's or a read's end at every one of its
// bytes, and every fault at its exact offset inside a block, right after
// one, and after ASCII or after letters.

#include "codepage/Utf8BlockDecoder.h"
#include "codepage/Utf8Failure.h"
#include "codepage/Utf8ToWindows1251.h"
#include "ReferenceConverter.h"
#include "support/CaseName.h"
#include "support/Utf8Pieces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

namespace {

using codepage::Utf8Failure;
using testsupport::convertInPieces;

constexpr std::size_t kReach = codepage::utf8block::kReach;

// Far enough on either side of the ends of the first two blocks.
constexpr std::size_t kFurthestOffset = 140;

// The UTF-8 of each code as the platform's converter gives it. It has no
// character for 0x98, which the texts here leave out (the stream tests
// cover it).
const std::array<std::string, 256> &referenceUtf8()
{
    static const auto table = [] {
        std::array<std::string, 256> utf8;
        testsupport::ReferenceConverter toUtf8("UTF-8", "CP1251");
        for (int code = 0; code < 256; ++code)
            if (code != 0x98)
                utf8[code] = toUtf8.convert(std::string(1, static_cast<char>(code))).value();
        return utf8;
    }();
    return table;
}

// A text as codes and as UTF-8 side by side.
struct Text {
    std::string codes;
    std::string utf8;

    void add(unsigned char code)
    {
        codes.push_back(static_cast<char>(code));
        utf8 += referenceUtf8()[code];
    }
    void add(const Text &other)
    {
        codes += other.codes;
        utf8 += other.utf8;
    }
};

// Runs of ASCII and runs of any codes, so that blocks of only ASCII, blocks
// of mixed text and blocks ending anywhere in a character all occur.
Text randomText(std::mt19937 &random, int runs)
{
    std::uniform_int_distribution<int> runLength(0, 160);
    std::uniform_int_distribution<int> ascii(1, 127);
    std::uniform_int_distribution<int> any(1, 254);
    Text text;
    for (int run = 0; run < runs; ++run) {
        const bool asciiOnly = run % 2 == 0;
        for (int i = runLength(random); i > 0; --i) {
            const int code = asciiOnly ? ascii(random) : any(random);
            text.add(static_cast<unsigned char>(code == 0x98 ? 0xFF : code));
        }
    }
    return text;
}

std::vector<std::size_t> randomPieces(std::mt19937 &random)
{
    std::uniform_int_distribution<std::size_t> small(1, 80);
    std::uniform_int_distribution<std::size_t> large(60, 1000);
    std::vector<std::size_t> pieces;
    for (int i = 0; i < 5; ++i)
        pieces.push_back(i % 2 == 0 ? small(random) : large(random));
    return pieces;
}

enum class Lead { Ascii, Letters };

// Exactly `bytes` bytes of UTF-8: ASCII, or letters with some ASCII.
Text leadingText(Lead lead, std::size_t bytes)
{
    Text text;
    while (text.utf8.size() < bytes) {
        const std::size_t left = bytes - text.utf8.size();
        const bool letter = lead == Lead::Letters && left >= 2 && text.codes.size() % 3 != 2;
        text.add(letter ? 0xE6 : static_cast<unsigned char>(lead == Lead::Letters && left >= 2 ? 'o' : 'b'));
    }
    return text;
}

const Text &tail()
{
    static const Text text = [] {
        std::mt19937 random(7);
        return randomText(random, 3);
    }();
    return text;
}

TEST(Utf8StreamReference, RandomTextsInRandomReads)
{
    std::mt19937 random(1251);
    for (int trial = 0; trial < 300; ++trial) {
        const Text text = randomText(random, 12);
        for (const auto &pieces : {std::vector<std::size_t>{}, randomPieces(random)}) {
            const auto outcome = convertInPieces(text.utf8, testsupport::kStopBoth, pieces);
            ASSERT_FALSE(outcome.fault) << "trial " << trial << ", offset " << outcome.offset;
            ASSERT_EQ(outcome.text, text.codes) << "trial " << trial;
        }
    }
}

// Each character at every offset around the ends of the first two blocks,
// the input cut before, inside and after it.
TEST(Utf8StreamReference, CharacterCutAtEveryByte)
{
    for (const Lead lead : {Lead::Ascii, Lead::Letters}) {
        for (const int code : {0xC6, 0xB8, 0xA0, 0x88, 0xB9}) {
            for (std::size_t at = 0; at <= kFurthestOffset; ++at) {
                Text text = leadingText(lead, at);
                text.add(static_cast<unsigned char>(code));
                text.add(tail());
                for (std::size_t cut = at == 0 ? 0 : at - 1; cut <= at + 4; ++cut) {
                    const auto outcome = convertInPieces(text.utf8, testsupport::kStopBoth, {cut, 0});
                    ASSERT_FALSE(outcome.fault) << "code " << code << " at " << at << ", cut at " << cut;
                    ASSERT_EQ(outcome.text, text.codes) << "code " << code << " at " << at << ", cut at " << cut;
                }
            }
        }
    }
}

// Codes 0 pass as they are; characters without a code, a byte-order mark
// after the start among them, become counted replacements, and so does, in a
// pane's text, each maximal subpart of malformed UTF-8, inside a block or
// across its end.
TEST(Utf8StreamReference, ReplacementsAndCodeZeroInRandomReads)
{
    struct Insert {
        std::string utf8;
        std::string codes;
        bool malformed;
    };
    const std::array<Insert, 12> inserts = {{
        {"中", "?", false},
        {"\xF0\x9F\x98\x80", "?", false},
        {"\xC2\x81", "?", false},
        {"\xC3\xA9", "?", false},
        {"\xE2\x9C\x93", "?", false},
        {"\xEF\xBB\xBF", "?", false},
        {std::string(1, '\0'), std::string(1, '\0'), false},
        {"\x80", "?", true},
        {"\xE2\x82", "?", true},
        {"\xC0\x80", "??", true},
        {"\xED\xA0\x80", "???", true},
        {"\xF0\x9F\x98", "?", true},
    }};
    std::mt19937 random(866);
    std::uniform_int_distribution<std::size_t> pick(0, 59);
    for (const bool withMalformed : {false, true}) {
        for (int trial = 0; trial < 200; ++trial) {
            const Text plain = randomText(random, 8);
            std::string utf8;
            std::string expected;
            std::uint64_t replacements = 0;
            for (std::size_t i = 0; i < plain.codes.size(); ++i) {
                const auto code = static_cast<unsigned char>(plain.codes[i]);
                utf8 += referenceUtf8()[code];
                expected.push_back(static_cast<char>(code));
                const std::size_t what = pick(random);
                if (what >= inserts.size() || (inserts[what].malformed && !withMalformed))
                    continue;
                utf8 += inserts[what].utf8;
                expected += inserts[what].codes;
                replacements += std::uint64_t(std::count(inserts[what].codes.begin(), inserts[what].codes.end(), '?'));
            }
            const auto policies = withMalformed ? testsupport::kPaneText : testsupport::kReplaceUnmappable;
            const auto outcome = convertInPieces(utf8, policies, randomPieces(random));
            ASSERT_FALSE(outcome.fault) << "trial " << trial;
            ASSERT_EQ(outcome.text, expected) << "trial " << trial;
            ASSERT_EQ(outcome.replaced, replacements) << "trial " << trial;
        }
    }
}

struct FaultCase {
    const char *name;
    std::string sequence;
    Utf8Failure::Kind kind;
    bool last; // the input ends with it
};

class Utf8StreamReferenceFault : public testing::TestWithParam<FaultCase> {};

TEST_P(Utf8StreamReferenceFault, AtItsExactOffsetInAnyReads)
{
    const FaultCase &c = GetParam();
    for (const Lead lead : {Lead::Ascii, Lead::Letters}) {
        for (std::size_t at = 1; at <= kFurthestOffset; ++at) {
            std::string utf8 = leadingText(lead, at).utf8 + c.sequence;
            if (!c.last)
                utf8 += tail().utf8;
            for (const auto &pieces : std::vector<std::vector<std::size_t>>{
                     {}, {at}, {at + 1}, {7}, {kReach}, {kReach + 1, 1}}) {
                const auto outcome = convertInPieces(utf8, testsupport::kStopBoth, pieces);
                ASSERT_TRUE(outcome.fault) << "at " << at << ", first piece " << (pieces.empty() ? 0 : pieces[0]);
                EXPECT_EQ(*outcome.fault, c.kind) << "at " << at;
                ASSERT_EQ(outcome.offset, at) << "first piece " << (pieces.empty() ? 0 : pieces[0]);
            }
        }
    }
}

constexpr auto kMalformed = Utf8Failure::Kind::Malformed;
constexpr auto kNoCode = Utf8Failure::Kind::NoCode;

INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8StreamReferenceFault,
    testing::Values(
        FaultCase{"StrayContinuationByte", "\x80", kMalformed, false},
        FaultCase{"LeadFollowedByAscii", "\xD0" "A", kMalformed, false},
        FaultCase{"ThreeByteLeadFollowedByAscii", "\xE2\x82" "A", kMalformed, false},
        FaultCase{"OverlongTwoByte", "\xC1\xBF", kMalformed, false},
        FaultCase{"OverlongThreeByte", "\xE0\x80\xAF", kMalformed, false},
        FaultCase{"Surrogate", "\xED\xA0\x80", kMalformed, false},
        FaultCase{"ByteFF", "\xFF", kMalformed, false},
        FaultCase{"CutOffTwoByteAtTheEnd", "\xD0", kMalformed, true},
        FaultCase{"CutOffThreeByteAtTheEnd", "\xE2\x82", kMalformed, true},
        FaultCase{"ChineseCharacter", "中", kNoCode, false},
        FaultCase{"FourByteCharacter", "\xF0\x9F\x98\x80", kNoCode, false},
        FaultCase{"C1Control", "\xC2\x81", kNoCode, false},
        FaultCase{"LatinLetterWithAccent", "\xC3\xA9", kNoCode, false},
        FaultCase{"ThreeByteWithoutCode", "\xE2\x9C\x93", kNoCode, false},
        FaultCase{"ByteOrderMarkAfterTheStart", "\xEF\xBB\xBF", kNoCode, false}),
    testsupport::CaseName{});

} // namespace
