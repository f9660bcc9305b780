// Single codes as a list of key characters shows them: the invisible ones
// by name, every other one as its character.

#include "codepage/VisibleCharacter.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(VisibleCharacter, InvisibleCodesHaveNamesAndTheRestTheirCharacter)
{
    const std::pair<unsigned char, const char *> cases[] = {
        {0x01, "SOH"}, {0x09, "TAB"},  {0x0A, "LF"},  {0x0D, "CR"},  {0x1F, "US"},  {0x20, "␣"},
        {0x7F, "DEL"}, {0x98, "SOS"},  {0xA0, "NBSP"}, {0xAD, "SHY"}, {0x41, "A"},  {0xEA, "к"},
        {0xFF, "я"},   {0xA8, "Ё"},    {0x99, "™"},
    };
    for (const auto &[code, shown] : cases)
        EXPECT_EQ(codepage::visibleCharacter(code), shown) << int(code);
}

TEST(VisibleCharacter, NoTwoCodesShowTheSame)
{
    std::set<std::string> seen;
    for (int code = 1; code <= 255; ++code)
        EXPECT_TRUE(seen.insert(codepage::visibleCharacter(static_cast<unsigned char>(code))).second) << code;
}

} // namespace
