// The vector Base64 loops against the table-driven ones they stand in for:
// the same characters, the same bytes, the same stop, the same lines, on
// letters' bodies of many widths with every byte value at every place, cut
// at every length; and nothing written past the room they are given.

#include "Base64.h"
#include "x86/Base64Avx2.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace base64 = letter::base64;

constexpr unsigned char kGuard = 0xA5;
constexpr char kNotFirst = 'C'; // as the letter reader passes it

struct Decoded {
    std::size_t stop = 0;
    std::size_t lineBreaks = 0;
    std::size_t lastLineStart = 0; // 0 when no line break was passed
    std::vector<unsigned char> bytes;
    bool guardKept = true;
};

// Decodes with the given function into exactly the room the contract
// gives, followed by guard bytes.
template <typename DecodeLines>
Decoded decode(const std::string &text, DecodeLines decodeLines)
{
    const std::size_t room = 3 * (text.size() / 4);
    std::vector<unsigned char> buffer(room + 64, kGuard);
    unsigned char *out = buffer.data();
    const base64::DecodedLines lines = decodeLines(text.data(), text.data() + text.size(), out, kNotFirst);
    Decoded result;
    result.stop = static_cast<std::size_t>(lines.stop - text.data());
    result.lineBreaks = lines.lineBreaks;
    result.lastLineStart = lines.lastLineStart ? static_cast<std::size_t>(lines.lastLineStart - text.data()) : 0;
    result.bytes.assign(buffer.data(), out);
    for (std::size_t i = room; i < buffer.size(); ++i)
        result.guardKept = result.guardKept && buffer[i] == kGuard;
    return result;
}

void expectSameAsPortable(const std::string &text, const std::string &what)
{
    const Decoded expected = decode(text, base64::portable::decodeLines);
    const Decoded actual = decode(text, base64::decodeLines);
    ASSERT_EQ(actual.stop, expected.stop) << what;
    ASSERT_EQ(actual.lineBreaks, expected.lineBreaks) << what;
    ASSERT_EQ(actual.lastLineStart, expected.lastLineStart) << what;
    ASSERT_EQ(actual.bytes, expected.bytes) << what;
    ASSERT_TRUE(actual.guardKept) << what;
}

std::string randomBase64(std::size_t length, std::mt19937 &random)
{
    std::string text(length, '\0');
    for (char &c : text)
        c = base64::kAlphabet[random() % 64];
    return text;
}

struct Body {
    const char *name;
    std::vector<std::size_t> widths; // line by line; repeats the last
    const char *lineEnd;
};

std::string bodyText(const Body &body, std::size_t lines, std::mt19937 &random)
{
    std::string text;
    for (std::size_t i = 0; i < lines; ++i) {
        text += randomBase64(body.widths[std::min(i, body.widths.size() - 1)], random);
        text += body.lineEnd;
    }
    return text;
}

void skipWithoutVectors()
{
    if (!base64::avx2::usable())
        GTEST_SKIP() << "this processor has no AVX2: the table-driven loops are the only ones";
}

class Base64Vectors : public testing::TestWithParam<Body> {
protected:
    void SetUp() override { skipWithoutVectors(); }
};

TEST_P(Base64Vectors, DecodeEveryByteAtEveryPlace)
{
    std::mt19937 random(7);
    const std::string text = bodyText(GetParam(), 9, random);
    expectSameAsPortable(text, "whole");
    for (std::size_t at = 0; at < text.size(); ++at) {
        std::string damaged = text;
        damaged[at] = static_cast<char>((at * 7 + 3) % 256);
        expectSameAsPortable(damaged, "byte " + std::to_string(static_cast<unsigned char>(damaged[at])) + " at " +
                                          std::to_string(at));
    }
}

TEST_P(Base64Vectors, DecodeCutAtEveryLength)
{
    std::mt19937 random(11);
    const std::string text = bodyText(GetParam(), 6, random);
    for (std::size_t length = 0; length <= text.size(); ++length)
        expectSameAsPortable(text.substr(0, length), "cut at " + std::to_string(length));
}

INSTANTIATE_TEST_SUITE_P(
    LetterBodies, Base64Vectors,
    testing::Values(Body{"Width76Lf", {76}, "\n"}, Body{"Width76CrLf", {76}, "\r\n"},
                    Body{"Width64Lf", {64}, "\n"}, Body{"Width32Lf", {32}, "\n"}, Body{"Width36CrLf", {36}, "\r\n"},
                    Body{"Width28Lf", {28}, "\n"}, Body{"Width100Lf", {100}, "\n"}, Body{"Width4Lf", {4}, "\n"},
                    Body{"WidthNotWholeGroups", {74}, "\n"}, Body{"WrappedAgainAt40", {76, 40, 40, 76, 36}, "\n"},
                    Body{"ShorterLastLine", {76, 76, 76, 76, 76, 76, 76, 76, 24}, "\r\n"},
                    Body{"NoLineBreaks", {700}, ""}),
    [](const testing::TestParamInfo<Body> &instance) { return std::string(instance.param.name); });

TEST(Base64VectorsEncode, SameCharactersForAnyNumberOfGroupsAndLines)
{
    skipWithoutVectors();
    std::mt19937 random(5);
    std::vector<unsigned char> bytes(3 * 300);
    for (unsigned char &b : bytes)
        b = static_cast<unsigned char>(random());
    for (const std::size_t groups : {0, 1, 7, 8, 9, 15, 16, 17, 19, 24, 25, 100, 300}) {
        std::string expected(4 * groups, '\0');
        base64::portable::encodeGroups(bytes.data(), groups, expected.data());
        std::string actual(4 * groups + 64, static_cast<char>(kGuard));
        EXPECT_EQ(base64::encodeGroups(bytes.data(), groups, actual.data()), actual.data() + 4 * groups);
        EXPECT_EQ(actual.substr(0, 4 * groups), expected) << groups << " groups";
        EXPECT_EQ(actual.substr(4 * groups), std::string(64, static_cast<char>(kGuard))) << groups << " groups";
    }
    for (const std::string_view lineEnd : {"\n", "\r\n"}) {
        for (const std::size_t groupsPerLine : {8, 19, 20}) {
            const std::size_t lines = bytes.size() / (3 * groupsPerLine);
            std::string expected((4 * groupsPerLine + lineEnd.size()) * lines, '\0');
            base64::portable::encodeLines(bytes.data(), lines, groupsPerLine, lineEnd, expected.data());
            std::string actual(expected.size() + 64, static_cast<char>(kGuard));
            EXPECT_EQ(base64::encodeLines(bytes.data(), lines, groupsPerLine, lineEnd, actual.data()),
                      actual.data() + expected.size());
            EXPECT_EQ(actual.substr(0, expected.size()), expected) << groupsPerLine << " groups a line";
            EXPECT_EQ(actual.substr(expected.size()), std::string(64, static_cast<char>(kGuard)));
        }
    }
}

} // namespace
