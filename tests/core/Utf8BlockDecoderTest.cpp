// The block decoder's promise to the converter around it: a well-formed block
// of Windows-1251 characters is taken up to its last whole character, and
// anything it cannot vouch for is declined whole, for the careful path to
// judge. The buffers are exactly as long as the decoder may use, so that a
// sanitizer build sees any access past them.

#include "codepage/Utf8BlockDecoder.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace utf8block = codepage::utf8block;

// ASCII filler with `sequence` written at byte `at`.
std::vector<unsigned char> blockWith(const std::string &sequence, std::size_t at)
{
    std::vector<unsigned char> block(utf8block::kReach, 'a');
    for (std::size_t i = 0; i < sequence.size(); ++i)
        block.at(at + i) = static_cast<unsigned char>(sequence[i]);
    return block;
}

struct TakenCase {
    const char *name;
    std::string sequence;
    std::size_t at;
    std::size_t read;
    std::string codes;        // what the block gives from byte `at` on,
    std::size_t fillerCodes;  // followed by this many codes of the filler
};

class Utf8BlockTaken : public testing::TestWithParam<TakenCase> {};

TEST_P(Utf8BlockTaken, UpToTheLastWholeCharacter)
{
    const TakenCase &c = GetParam();
    const auto block = blockWith(c.sequence, c.at);
    std::vector<char> out(utf8block::kBlock);
    const auto step = utf8block::decodeBlocks(block.data(), utf8block::kReach, out.data());
    std::string expected(c.at, 'a');
    expected.append(c.codes).append(c.fillerCodes, 'a');
    ASSERT_EQ(step.read, c.read);
    ASSERT_EQ(step.written, expected.size());
    EXPECT_EQ(std::string(out.data(), step.written), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8BlockTaken,
    testing::Values(
        TakenCase{"AllAscii", "", 0, 64, "", 64},
        TakenCase{"CodeZeroAmongAscii", std::string(1, '\0'), 10, 64, std::string(1, '\0'), 53},
        TakenCase{"TwoByteAtTheStart", "Ж", 0, 64, "\xC6", 62},
        TakenCase{"TwoByteEndingTheBlock", "Ж", 62, 64, "\xC6", 0},
        TakenCase{"TwoByteCutByTheEnd", "Ж", 63, 63, "", 0},
        TakenCase{"ThreeByteEndingTheBlock", "€", 61, 64, "\x88", 0},
        TakenCase{"ThreeByteCutAfterTwoBytes", "€", 62, 62, "", 0},
        TakenCase{"ThreeByteCutAfterOneByte", "€", 63, 63, "", 0},
        TakenCase{"Control0098", "\xC2\x98", 5, 64, "\x98", 57},
        TakenCase{"LettersOutsideRussian", "ҐџЎ", 30, 64, "\xA5\x9F\xA1", 28},
        TakenCase{"TradeMarkEndingTheBlock", "™", 61, 64, "\x99", 0},
        TakenCase{"RussianText", "Съешь же ещё «этих» — №5", 0, 64,
                  "\xD1\xFA\xE5\xF8\xFC \xE6\xE5 \xE5\xF9\xB8 \xAB\xFD\xF2\xE8\xF5\xBB \x97 \xB9" "5", 20}),
    testsupport::CaseName{});

struct DeclinedCase {
    const char *name;
    std::string sequence;
    std::size_t at;
};

class Utf8BlockDeclined : public testing::TestWithParam<DeclinedCase> {};

TEST_P(Utf8BlockDeclined, WhatOnlyTheCarefulPathMayJudge)
{
    const DeclinedCase &c = GetParam();
    const auto block = blockWith(c.sequence, c.at);
    std::vector<char> out(utf8block::kBlock);
    EXPECT_EQ(utf8block::decodeBlocks(block.data(), utf8block::kReach, out.data()).read, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8BlockDeclined,
    testing::Values(
        DeclinedCase{"ByteOrderMark", "\xEF\xBB\xBF", 0},
        DeclinedCase{"ByteOrderMarkLater", "\xEF\xBB\xBF", 30},
        DeclinedCase{"CodeZeroAmongLetters", std::string("\0Ж", 3), 10},
        DeclinedCase{"StartsInsideACharacter", "\x96", 0},
        DeclinedCase{"StrayContinuationByte", "\x80", 40},
        DeclinedCase{"LeadFollowedByAscii", "\xD0" "a", 20},
        DeclinedCase{"ThreeByteLeadFollowedByAscii", "\xE2\x82" "a", 20},
        DeclinedCase{"TwoLeadsInARow", "\xD0\xD0\x96", 20},
        DeclinedCase{"OverlongTwoByte", "\xC1\xBF", 20},
        DeclinedCase{"OverlongThreeByte", "\xE0\x80\xAF", 20},
        DeclinedCase{"Surrogate", "\xED\xA0\x80", 20},
        DeclinedCase{"FourByteCharacter", "\xF0\x9F\x98\x80", 20},
        DeclinedCase{"ChineseCharacter", "中", 50},
        DeclinedCase{"ThreeByteWithoutCode", "\xE2\x9C\x93", 20},
        DeclinedCase{"C1ControlWithoutCode", "\xC2\x81", 63 - 1},
        DeclinedCase{"LatinLetterWithoutCode", "\xC3\xA9", 1},
        DeclinedCase{"StrayContinuationInTheLastByte", "\x80", 63},
        // Characters without a code among those with one, which a faster
        // decoder might compute rather than look up.
        DeclinedCase{"CyrillicWithoutCodeBeforeYo", "\xD0\x80", 20},
        DeclinedCase{"CyrillicWithoutCodeAfterYa", "\xD1\x9D", 33},
        DeclinedCase{"C1ControlBeside0098", "\xC2\x90", 47},
        DeclinedCase{"LatinSignWithoutCode", "\xC2\xA1", 16},
        DeclinedCase{"PunctuationWithoutCode", "\xE2\x80\x90", 61},
        DeclinedCase{"CurrencyBesideEuro", "\xE2\x82\xAD", 8},
        DeclinedCase{"UkrainianRowWithoutCode", "\xD2\x92", 44},
        DeclinedCase{"LetterlikeWithoutCode", "\xE2\x84\x80", 12}),
    testsupport::CaseName{});

} // namespace
