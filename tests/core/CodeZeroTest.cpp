// A text given to a pane ends at its first code 0, in 8-bit and UTF-16 form
// alike: what follows it is left out, not joined up around the 0.

#include "codepage/CodeZero.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

using namespace std::string_view_literals;

struct CodeZeroCase {
    const char *name;
    std::string_view text;
    std::string_view kept;
};

class CodeZero : public testing::TestWithParam<CodeZeroCase> {};

// The same codes as UTF-16 units, each byte a unit of its own.
std::u16string widened(std::string_view text)
{
    std::u16string units;
    for (const char c : text)
        units.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
    return units;
}

TEST_P(CodeZero, TextEndsAtItsFirstCodeZero)
{
    const CodeZeroCase &c = GetParam();
    const std::string_view kept = codepage::upToCodeZero(c.text);
    EXPECT_EQ(kept, c.kept);
    // A view of the text's own start, not a copy.
    EXPECT_EQ(kept.data(), c.text.data());

    const std::u16string text16 = widened(c.text);
    EXPECT_EQ(codepage::upToCodeZero(std::u16string_view(text16)), widened(c.kept));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CodeZero,
    testing::Values(CodeZeroCase{"Empty", ""sv, ""sv},
                    CodeZeroCase{"NoCodeZero", "abc\r\n\xFF"sv, "abc\r\n\xFF"sv},
                    CodeZeroCase{"CodeZeroInside", "a\0b"sv, "a"sv},
                    CodeZeroCase{"CodeZeroFirst", "\0ab"sv, ""sv},
                    CodeZeroCase{"CodeZeroLast", "ab\0"sv, "ab"sv},
                    CodeZeroCase{"SeveralCodeZeros", "a\0b\0c"sv, "a"sv},
                    CodeZeroCase{"OnlyCodeZeros", "\0\0"sv, ""sv},
                    CodeZeroCase{"EveryOtherCode", "\x01\x7F\x80\x98\xFF\0\x01"sv, "\x01\x7F\x80\x98\xFF"sv}),
    testsupport::CaseName());

// U+0100 and above hold a zero byte in their UTF-16 units, but no code 0.
TEST(CodeZeroUtf16, UnitsWithAZeroByteAreNotCodeZero)
{
    EXPECT_EQ(codepage::upToCodeZero(u"\u0100\u0400\u2000x\0y"sv), u"\u0100\u0400\u2000x"sv);
}

} // namespace
