// Each vector Base64 version the processor runs against the table-driven
// loops they stand in for: the same characters, the same bytes, the same
// stop, the same lines, on letters' bodies of many widths with every byte
// value at every place, cut at every length; and nothing written past the
// room they are given.

#include "letter/Base64.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace base64 = letter::base64;

// Filler for the bytes past the room. 0xA5 is neither a Base64 character nor part of a line end,
// so an encoder that writes even one character too far changes a guard.
constexpr unsigned char kGuard = 0xA5;
constexpr char kNotFirst = 'C'; // as the letter reader passes it

struct Decoded {
    // Stop and line start are kept as offsets from the start of the text, since the pointers
    // returned by two runs are easier to compare and print that way.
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
    // Four characters give three bytes, and a cut group gives no room. Line breaks count in the
    // size too: 76 characters and "\n" make 77, so 19 groups and 57 bytes. A text under four
    // characters has room 0, and the buffer is then guards alone.
    const std::size_t room = 3 * (text.size() / 4);
    std::vector<unsigned char> buffer(room + 64, kGuard);
    unsigned char *out = buffer.data();
    // The decoder takes out by reference and moves it past the last byte it wrote, so the decoded
    // bytes run from buffer.data() to out.
    const base64::DecodedLines lines = decodeLines(text.data(), text.data() + text.size(), out, kNotFirst);
    Decoded result;
    result.stop = static_cast<std::size_t>(lines.stop - text.data());
    result.lineBreaks = lines.lineBreaks;
    // A null pointer becomes 0. No real line start can be confused with it, since a line break
    // always comes before one.
    result.lastLineStart = lines.lastLineStart ? static_cast<std::size_t>(lines.lastLineStart - text.data()) : 0;
    result.bytes.assign(buffer.data(), out);
    // The check starts at the room's end, not at out: a vector step may store whole registers
    // beyond the bytes it counts, as long as it stays within the room.
    for (std::size_t i = room; i < buffer.size(); ++i)
        result.guardKept = result.guardKept && buffer[i] == kGuard;
    return result;
}

Decoded decodeWith(const base64::VectorLoops &loops, const std::string &text)
{
    // Binds the chosen loops, so that decode() can call every version with the same four
    // arguments.
    return decode(text, [&](const char *in, const char *end, unsigned char *&out, char notFirst) {
        return base64::decodeLinesWith(&loops, in, end, out, notFirst);
    });
}

// ASSERT returns from this function only. After a mismatch the caller still goes on to the next
// version, so one bad text reports each version that differs.
void expectSame(const Decoded &actual, const Decoded &expected, const std::string &what)
{
    ASSERT_EQ(actual.stop, expected.stop) << what;
    ASSERT_EQ(actual.lineBreaks, expected.lineBreaks) << what;
    ASSERT_EQ(actual.lastLineStart, expected.lastLineStart) << what;
    ASSERT_EQ(actual.bytes, expected.bytes) << what;
    ASSERT_TRUE(actual.guardKept) << what;
}

// Each vector version this processor runs, and the one the program picks,
// against the table loop.
void expectSameAsPortable(const std::string &text, const std::string &what)
{
    // The table loop's result is worked out once for each text and serves every comparison below.
    const Decoded expected = decode(text, base64::portable::decodeLines);
    for (const base64::VectorLoops &loops : base64::vectorLoops())
        if (loops.usable())
            expectSame(decodeWith(loops, text), expected, std::string(loops.name) + ", " + what);
    expectSame(decode(text, base64::decodeLines), expected, "as picked, " + what);
}

// The length need not be a multiple of four; a width of 74 leaves two characters over on each
// line.
std::string randomBase64(std::size_t length, std::mt19937 &random)
{
    std::string text(length, '\0');
    for (char &c : text)
        c = base64::kAlphabet[random() % 64];
    return text;
}

struct Body {
    const char *name;
    // Must not be empty, because bodyText() takes size() - 1. With {76, 40, 40, 76, 36}, the fifth
    // line and all after it have 36 characters.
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

// GTEST_SKIP returns from this function only, but a skip raised during SetUp also keeps the test
// body from running.
void skipWithoutVectors()
{
    for (const base64::VectorLoops &loops : base64::vectorLoops())
        if (loops.usable())
            return;
    GTEST_SKIP() << "this processor runs none of the vector versions: the table loops are the only ones";
}

class Base64Vectors : public testing::TestWithParam<Body> {
protected:
    void SetUp() override { skipWithoutVectors(); }
};

TEST_P(Base64Vectors, DecodeEveryByteAtEveryPlace)
{
    std::mt19937 random(7);
    // Nine lines reach the ninth width of ShorterLastLine, its 24.
    const std::string text = bodyText(GetParam(), 9, random);
    expectSameAsPortable(text, "whole");
    for (std::size_t at = 0; at < text.size(); ++at) {
        std::string damaged = text;
        // 7 is odd, so 256 places in a row get 256 different values: place 0 gets 3, place 1 gets
        // 10, place 37 gets 262 - 256 = 6. Only one byte is damaged at a time, in a fresh copy of
        // the text.
        damaged[at] = static_cast<char>((at * 7 + 3) % 256);
        expectSameAsPortable(damaged, "byte " + std::to_string(static_cast<unsigned char>(damaged[at])) + " at " +
                                          std::to_string(at));
    }
}

TEST_P(Base64Vectors, DecodeCutAtEveryLength)
{
    std::mt19937 random(11);
    const std::string text = bodyText(GetParam(), 6, random);
    // Both ends are included: the empty text and the whole one. Cuts fall inside groups, after
    // them and between "\r" and "\n".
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

TEST(Base64VectorsEncode, SameCharactersForAnyLineLength)
{
    skipWithoutVectors();
    std::mt19937 random(5);
    // 900 bytes are 300 whole groups, enough for a single line of the longest length below.
    std::vector<unsigned char> bytes(3 * 300);
    for (unsigned char &b : bytes)
        b = static_cast<unsigned char>(random());
    // Shorter and longer than one step of each version, and the letter's 19.
    for (const std::string_view lineEnd : {"\n", "\r\n"}) {
        for (const std::size_t groupsPerLine : {1, 7, 8, 9, 15, 16, 17, 19, 20, 33, 300}) {
            // Whole lines only, the bytes left over not being encoded: 19 groups take 57 bytes, so
            // 15 lines use 855 of the 900.
            const std::size_t lines = bytes.size() / (3 * groupsPerLine);
            // Every line has its line end, the last one too: 19 groups and "\n" give 77
            // characters, 1155 for 15 lines.
            std::string expected((4 * groupsPerLine + lineEnd.size()) * lines, '\0');
            base64::portable::encodeLines(bytes.data(), lines, groupsPerLine, lineEnd, expected.data());
            for (const base64::VectorLoops &loops : base64::vectorLoops()) {
                if (!loops.usable())
                    continue;
                std::string actual(expected.size() + 64, static_cast<char>(kGuard));
                // The encoder returns the place after its last character, which must be where the
                // guards begin.
                EXPECT_EQ(loops.encodeLines(bytes.data(), lines, groupsPerLine, lineEnd, actual.data()),
                          actual.data() + expected.size());
                EXPECT_EQ(actual.substr(0, expected.size()), expected) << loops.name << ", " << groupsPerLine;
                EXPECT_EQ(actual.substr(expected.size()), std::string(64, static_cast<char>(kGuard))) << loops.name;
            }
        }
    }
}

} // namespace
