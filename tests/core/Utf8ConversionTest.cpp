// Conversions between 8-bit texts and UTF-8: lossless one way and back, and
// every character that cannot be stored, and every malformed stretch of
// UTF-8, becomes counted replacements, wherever the input is cut.

#include "codepage/Utf8ToWindows1251.h"
#include "codepage/Windows1251.h"
#include "support/CaseName.h"
#include "support/RandomCodes.h"
#include "support/Utf8Pieces.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

TEST(Utf8Conversion, All256CodesRoundTrip)
{
    std::string text;
    for (int code = 0; code <= 255; ++code)
        text.push_back(static_cast<char>(code));
    const auto back = codepage::windows1251FromUtf8(codepage::utf8FromWindows1251(text));
    EXPECT_EQ(back.text, text);
    EXPECT_EQ(back.replaced, 0u);
}

TEST(Utf8Conversion, RandomByteStringsRoundTrip)
{
    std::mt19937 random(1251);
    std::uniform_int_distribution<std::size_t> length(0, 2000);
    for (int trial = 0; trial < 200; ++trial) {
        const std::string text = testsupport::randomBytes(random, length(random));
        const auto back = codepage::windows1251FromUtf8(codepage::utf8FromWindows1251(text));
        ASSERT_EQ(back.text, text) << "trial " << trial;
        ASSERT_EQ(back.replaced, 0u) << "trial " << trial;
    }
}

struct Utf8Case {
    const char *name;
    std::string utf8;
    std::string expected;
    std::size_t replaced;
};

class Utf8Replacement : public testing::TestWithParam<Utf8Case> {};

// The whole text at once, as a pane's, and the same in pieces of every size
// up to a few bytes.
TEST_P(Utf8Replacement, BecomesCountedQuestionMarks)
{
    const Utf8Case &c = GetParam();
    const auto result = codepage::windows1251FromUtf8(c.utf8);
    EXPECT_EQ(result.text, c.expected);
    EXPECT_EQ(result.replaced, c.replaced);
    for (std::size_t piece = 1; piece <= 5; ++piece) {
        const auto outcome = testsupport::convertInPieces(c.utf8, testsupport::kPaneText, {piece});
        ASSERT_FALSE(outcome.fault) << "pieces of " << piece;
        EXPECT_EQ(outcome.text, c.expected) << "pieces of " << piece;
        EXPECT_EQ(outcome.replaced, c.replaced) << "pieces of " << piece;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Characters, Utf8Replacement,
    testing::Values(
        Utf8Case{"EuroHasACode", "\xE2\x82\xAC", "\x88", 0},
        Utf8Case{"CyrillicAndAscii", "\xD0\x96" "a\xD1\x8F", "\xC6" "a\xFF", 0},
        Utf8Case{"CheckMark", "\xE2\x9C\x93", "?", 1},
        Utf8Case{"Han", "\xE4\xB8\xAD", "?", 1},
        Utf8Case{"Emoji", "\xF0\x9F\x98\x80", "?", 1},
        Utf8Case{"ControlU0099", "\xC2\x99", "?", 1},
        Utf8Case{"LastBeforeTheSurrogates", "\xED\x9F\xBF", "?", 1},
        Utf8Case{"ByteOrderMarkIsACharacterHere", "\xEF\xBB\xBF" "a", "?a", 1},
        Utf8Case{"MixedText", "\xD0\x96" "a\xE2\x9C\x93\xD0\xB1\xE4\xB8\xAD", "\xC6" "a?\xE1?", 2}),
    testsupport::CaseName());

// One "?" per maximal subpart: the longest start of a sequence that a
// character could still have followed, or else one byte.
INSTANTIATE_TEST_SUITE_P(
    Malformed, Utf8Replacement,
    testing::Values(
        Utf8Case{"LoneContinuationByte", "a\x80" "b", "a?b", 1},
        Utf8Case{"TwoContinuationBytes", "\x80\xBF", "??", 2},
        Utf8Case{"TruncatedAtEnd", "a\xD0", "a?", 1},
        Utf8Case{"TruncatedFourByteAtEnd", "\xF0\x9F\x98", "?", 1},
        Utf8Case{"TruncatedBeforeAscii", "\xE2\x82" "A", "?A", 1},
        Utf8Case{"TruncatedFourByteBeforeAscii", "\xF0\x9F\x98" "A", "?A", 1},
        Utf8Case{"TruncatedBeforeNextCharacter", "\xE2\x82\xD0\x96", "?\xC6", 1},
        Utf8Case{"TwoLeadsInARow", "\xD0\xD0\x96", "?\xC6", 1},
        Utf8Case{"OverlongNul", "\xC0\x80", "??", 2},
        Utf8Case{"Overlong2Bytes", "\xC0\xAF", "??", 2},
        Utf8Case{"Overlong3Bytes", "\xE0\x80\xAF", "???", 3},
        Utf8Case{"Overlong4Bytes", "\xF0\x8F\xBF\xBF", "????", 4},
        Utf8Case{"Surrogate", "\xED\xA0\x80", "???", 3},
        Utf8Case{"AboveU10FFFF", "\xF4\x90\x80\x80", "????", 4},
        Utf8Case{"LeadByteF5", "\xF5\x80\x80\x80", "????", 4},
        Utf8Case{"InvalidLeadByte", "\xFF" "b", "?b", 1},
        // Unicode's own example of the practice (table 3-8 of the standard).
        Utf8Case{"UnicodeExample", "\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64", "a???b?c??d", 6}),
    testsupport::CaseName());

TEST(Utf8Conversion, ReplacementCodeCanBeChosen)
{
    const auto result = codepage::windows1251FromUtf8("x\xE2\x9C\x93", '*');
    EXPECT_EQ(result.text, "x*");
    EXPECT_EQ(result.replaced, 1u);
}

} // namespace
