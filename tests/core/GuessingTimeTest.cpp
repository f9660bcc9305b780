// The time a key word takes to guess, in Russian: the unit, the rounding,
// the plural forms, and the boundaries between units.

#include "strength/GuessingTime.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr double kMinute = 60;
constexpr double kHour = 3600;
constexpr double kDay = 86400;
constexpr double kYear = 365.25 * kDay;
constexpr double kMonth = kYear / 12;

struct TimeCase {
    double seconds;
    const char *phrase;
};

class GuessingTime : public testing::TestWithParam<TimeCase> {};

TEST_P(GuessingTime, SaysItAsAPersonWould)
{
    EXPECT_EQ(strength::guessingTime(GetParam().seconds), GetParam().phrase) << GetParam().seconds << " s";
}

INSTANTIATE_TEST_SUITE_P(
    Seconds, GuessingTime,
    testing::Values(
        // Below a second; NaN counts as nothing.
        TimeCase{0, "мгновенно"}, TimeCase{0.99, "мгновенно"},
        TimeCase{std::numeric_limits<double>::quiet_NaN(), "мгновенно"},
        // The three forms.
        TimeCase{1, "примерно за 1\u00A0секунду"}, TimeCase{2, "примерно за 2\u00A0секунды"},
        TimeCase{4.4, "примерно за 4\u00A0секунды"}, TimeCase{5, "примерно за 5\u00A0секунд"},
        TimeCase{11, "примерно за 11\u00A0секунд"}, TimeCase{14, "примерно за 14\u00A0секунд"},
        TimeCase{3 * kHour, "примерно за 3\u00A0часа"}, TimeCase{kDay, "примерно за 1\u00A0день"},
        TimeCase{2 * kDay, "примерно за 2\u00A0дня"}, TimeCase{5 * kMonth, "примерно за 5\u00A0месяцев"},
        TimeCase{kYear, "примерно за 1\u00A0год"}, TimeCase{3 * kYear, "примерно за 3\u00A0года"},
        TimeCase{12 * kYear, "примерно за 12\u00A0лет"},
        // Whole units below 20, then fives, then hundreds.
        TimeCase{19.4, "примерно за 19\u00A0секунд"}, TimeCase{21, "примерно за 20\u00A0секунд"},
        TimeCase{43 * kMinute, "примерно за 45\u00A0минут"}, TimeCase{21 * kYear, "примерно за 20\u00A0лет"},
        TimeCase{23 * kHour, "примерно за 1\u00A0день"}, TimeCase{22 * kHour, "примерно за 20\u00A0часов"},
        TimeCase{149 * kYear, "примерно за 100\u00A0лет"}, TimeCase{151 * kYear, "примерно за 200\u00A0лет"},
        // Rounded up to the next unit, said in it.
        TimeCase{58, "примерно за 1\u00A0минуту"}, TimeCase{57, "примерно за 55\u00A0секунд"}, TimeCase{90, "примерно за 2\u00A0минуты"},
        TimeCase{59 * kMinute, "примерно за 1\u00A0час"}, TimeCase{25 * kHour, "примерно за 1\u00A0день"},
        TimeCase{11.6 * kMonth, "примерно за 1\u00A0год"},
        // A month is 30.4 days: «30 дней» would be less than it is.
        TimeCase{kMonth, "примерно за 1\u00A0месяц"}, TimeCase{29 * kDay, "примерно за 30\u00A0дней"},
        // A thousand years and beyond.
        TimeCase{949 * kYear, "примерно за 900\u00A0лет"}, TimeCase{951 * kYear, "не быстрее чем за тысячу лет"},
        TimeCase{1e30, "не быстрее чем за тысячу лет"},
        TimeCase{std::numeric_limits<double>::infinity(), "не быстрее чем за тысячу лет"}));

} // namespace
