// The three Russian forms of a noun after a number.

#include "russian/Plural.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct PluralCase {
    std::uint64_t count;
    // The number, one space and the noun, exactly as characters() builds them; the comparison is
    // by content because the other side is a std::string.
    const char *expected;
};

std::string characters(std::uint64_t count)
{
    // The forms go in the order for 1, for 2 and for 5, so swapping two arguments would fail the
    // cases for those counts.
    return std::to_string(count) + ' '
        + russian::plural<std::string>(count, "символ", "символа", "символов");
}

class RussianPlural : public testing::TestWithParam<PluralCase> {};

TEST_P(RussianPlural, FormFollowsTheLastTwoDigits)
{
    EXPECT_EQ(characters(GetParam().count), GetParam().expected);
}

// The last digit picks the form, except that 11, 12 and 14 as the last two digits take the third:
// 21 gives "символ", but 111 ends in 11 and gives "символов". The last count is the largest a
// std::uint64_t holds; it ends in 15.
INSTANTIATE_TEST_SUITE_P(Counts, RussianPlural,
                         testing::Values(PluralCase{0, "0 символов"}, PluralCase{1, "1 символ"},
                                         PluralCase{2, "2 символа"}, PluralCase{4, "4 символа"},
                                         PluralCase{5, "5 символов"}, PluralCase{11, "11 символов"},
                                         PluralCase{12, "12 символов"}, PluralCase{14, "14 символов"},
                                         PluralCase{21, "21 символ"}, PluralCase{22, "22 символа"},
                                         PluralCase{25, "25 символов"}, PluralCase{101, "101 символ"},
                                         PluralCase{111, "111 символов"}, PluralCase{112, "112 символов"},
                                         PluralCase{1000001, "1000001 символ"},
                                         PluralCase{1000011, "1000011 символов"},
                                         PluralCase{1000022, "1000022 символа"},
                                         PluralCase{18446744073709551615u, "18446744073709551615 символов"}));

} // namespace
