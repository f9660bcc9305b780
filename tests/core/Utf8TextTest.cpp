// What a strong letter's content is taken for: well-formed UTF-8 with a
// character beyond ASCII is a UTF-8 text, anything else Windows-1251 (a code
// 0 makes it no text at all). The claim the rule stands on is checked
// whole: no two Windows-1251 letters А..я side by side are UTF-8; and the
// limits the docs name are shown to be what they say.

#include "codepage/Utf8Text.h"
#include "strong/ContentKind.h"

#include "support/CaseName.h"
#include "support/Windows1251.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testsupport::windows1251;

struct Utf8TextCase {
    const char *name;
    std::string bytes;
    bool whole; // taken for UTF-8 as a whole content
    bool piece; // taken for UTF-8 as a piece of a longer one
};

class Utf8Text : public testing::TestWithParam<Utf8TextCase> {};

TEST_P(Utf8Text, IsToldByItsBytes)
{
    const Utf8TextCase &c = GetParam();
    EXPECT_EQ(codepage::isUtf8Text(c.bytes), c.whole);
    EXPECT_EQ(codepage::isUtf8Text(c.bytes, codepage::Utf8End::Piece), c.piece);
}

INSTANTIATE_TEST_SUITE_P(
    Content, Utf8Text,
    testing::Values(Utf8TextCase{"Russian_in_UTF_8", "Аня, привет!", true, true},
                    Utf8TextCase{"beyond_Windows_1251", "Zoë: 日本 ✓", true, true},
                    Utf8TextCase{"Russian_in_Windows_1251", windows1251("Аня, привет!"), false, false},
                    Utf8TextCase{"one_letter_in_Windows_1251", windows1251("ж"), false, true},
                    Utf8TextCase{"ASCII_alone", "Hello, world!\r\n", false, false},
                    Utf8TextCase{"empty", "", false, false},
                    Utf8TextCase{"cut_at_the_end", std::string("Аня\xD0"), false, true},
                    Utf8TextCase{"overlong", std::string("a\xC0\x80"), false, false},
                    Utf8TextCase{"surrogate", std::string("\xED\xA0\x80"), false, false},
                    Utf8TextCase{"quotes_alone_in_Windows_1251", windows1251("«да»"), false, false},
                    // The limits the docs name: a letter В..ф before the
                    // codes 80..BF its sequence needs, and the way UTF-8
                    // Russian looks when read as Windows-1251.
                    Utf8TextCase{"Ve_yo_in_Windows_1251", windows1251("Вё"), true, true},
                    Utf8TextCase{"UTF_8_read_as_Windows_1251", windows1251("РџСЂРёРІРµС‚"), true, true}),
    testsupport::CaseName());

TEST(Utf8Text, NoTwoWindows1251LettersSideBySideAreUtf8)
{
    for (int first = 0xC0; first <= 0xFF; ++first) {
        for (int second = 0xC0; second <= 0xFF; ++second) {
            const std::string pair{char(first), char(second)};
            for (const std::string &text : {pair, " " + pair + " ", pair + windows1251("ё»")})
                ASSERT_FALSE(codepage::isUtf8Text(text)) << first << " " << second;
        }
    }
}

TEST(Utf8Text, UncutLengthLeavesOutACharacterCutAtTheEnd)
{
    const std::string text = "жук ✓";
    EXPECT_EQ(codepage::uncutLength(text), text.size());
    for (std::size_t cut = 1; cut < 3; ++cut)
        EXPECT_EQ(codepage::uncutLength(text.substr(0, text.size() - cut)), text.size() - 3) << cut;
    EXPECT_EQ(codepage::uncutLength(text.substr(0, 1)), 0u);
    // A malformed end is no cut character: it stays for the reader to judge.
    EXPECT_EQ(codepage::uncutLength(std::string("a\x80")), 2u);
}

TEST(ContentKind, ACodeZeroMakesItNoText)
{
    EXPECT_EQ(strong::contentKind(std::string("Аня\0!", 8)), strong::ContentKind::Bytes);
    EXPECT_EQ(strong::contentKind(std::string("\0", 1)), strong::ContentKind::Bytes);
    EXPECT_EQ(strong::contentKind("Аня, привет!"), strong::ContentKind::Utf8Text);
    EXPECT_EQ(strong::contentKind(windows1251("Аня, привет!")), strong::ContentKind::Windows1251Text);
    EXPECT_EQ(strong::contentKind(""), strong::ContentKind::Windows1251Text);
}

} // namespace
