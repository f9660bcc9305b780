// The code-page table against the system's own CP1251 converter, and the
// table's own one-to-one mapping.

#include "codepage/Windows1251.h"
#include "ReferenceConverter.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// The one code left out of the comparison with the system's converter, whose answer for it depends
// on the platform; it has a test of its own below.
constexpr unsigned char kUndefined = 0x98;

std::string oneCode(int code)
{
    return std::string(1, static_cast<char>(code));
}

// UTF-32LE bytes back to one code point.
char32_t codePointOf(const std::string &utf32)
{
    // The highest byte comes last, so the bytes are taken from the end: 16 04 00 00 builds up 0,
    // 0, 4, 0x416. The cast to unsigned char keeps bytes from 0x80 up from being sign-extended
    // where char is signed.
    char32_t value = 0;
    for (std::size_t i = utf32.size(); i-- > 0;)
        value = (value << 8) | static_cast<unsigned char>(utf32[i]);
    return value;
}

TEST(Windows1251Table, MatchesTheSystemConverterForEveryDefinedCode)
{
    testsupport::ReferenceConverter toUtf8("UTF-8", "CP1251");
    // Naming the byte order fixes the layout codePointOf relies on and keeps a byte-order mark out
    // of the output.
    testsupport::ReferenceConverter toUtf32("UTF-32LE", "CP1251");
    for (int code = 1; code <= 255; ++code) {
        if (code == kUndefined)
            continue;
        SCOPED_TRACE(testing::Message() << "code 0x" << std::hex << code);
        const auto utf8 = toUtf8.convert(oneCode(code));
        const auto utf32 = toUtf32.convert(oneCode(code));
        ASSERT_TRUE(utf8.has_value());
        ASSERT_TRUE(utf32.has_value());
        // Four bytes are exactly one code point, which codePointOf takes for granted.
        ASSERT_EQ(utf32->size(), 4u);
        EXPECT_EQ(codepage::toUnicode(static_cast<unsigned char>(code)), codePointOf(*utf32));
        EXPECT_EQ(codepage::utf8FromWindows1251(oneCode(code)), *utf8);
    }
}

TEST(Windows1251Table, Code0x98IsUndefinedInTheCodePageAndStandsForU0098)
{
    testsupport::ReferenceConverter toUtf8("UTF-8", "CP1251");
#ifdef _WIN32
    // Windows itself passes the unassigned code through as U+0098, as the
    // program's table does.
    EXPECT_EQ(toUtf8.convert(oneCode(kUndefined)), "\xC2\x98");
#else
    EXPECT_FALSE(toUtf8.convert(oneCode(kUndefined)).has_value());
    // Reads the reason left by the conversion just above, so no other call that may set errno can
    // come between them.
    EXPECT_EQ(errno, EILSEQ);
#endif

    EXPECT_EQ(codepage::toUnicode(kUndefined), U'\u0098');
    EXPECT_EQ(codepage::fromUnicode(U'\u0098'), kUndefined);
    EXPECT_EQ(codepage::utf8FromWindows1251(oneCode(kUndefined)), "\xC2\x98");
}

TEST(Windows1251Table, ToAndFromUnicodeAreInverseForAll256Codes)
{
    std::set<char32_t> characters;
    for (int code = 0; code <= 255; ++code) {
        const char32_t character = codepage::toUnicode(static_cast<unsigned char>(code));
        characters.insert(character);
        // fromUnicode gives an optional, and an empty one equals no code, so a character without a
        // way back fails here too.
        EXPECT_EQ(codepage::fromUnicode(character), code) << "code " << code;
    }
    EXPECT_EQ(characters.size(), 256u);
}

TEST(Windows1251Table, CharactersOutsideTheCodePageHaveNoCode)
{
    EXPECT_EQ(codepage::fromUnicode(U'€'), 0x88);
    // U+0099 has no code although the code 0x99 exists, which stands for "™". The last value lies
    // just past U+10FFFF, the end of Unicode, and is written as a number because no character
    // literal can name it.
    for (const char32_t character : {U'\u0099', U'✓', U'中', U'\U0001F600', U'\uFFFF', char32_t{0x110000}})
        EXPECT_FALSE(codepage::fromUnicode(character).has_value()) << std::hex << unsigned(character);
}

} // namespace
