#include "strength/GuessingTime.h"

#include "russian/Plural.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace strength {
namespace {

struct Unit {
    double seconds;
    // After «за»: «за 1 минуту», «за 2 минуты», «за 5 минут».
    std::string_view one, few, many;
};

constexpr std::array<Unit, 6> kUnits = {{
    {1.0, "секунду", "секунды", "секунд"},
    {60.0, "минуту", "минуты", "минут"},
    {3600.0, "час", "часа", "часов"},
    {86400.0, "день", "дня", "дней"},
    {365.25 * 86400.0 / 12, "месяц", "месяца", "месяцев"},
    {365.25 * 86400.0, "год", "года", "лет"},
}};

constexpr double kThousandYears = 1000.0;

double roundedCount(double count)
{
    const double step = count < 20 ? 1 : count < 100 ? 5 : 100;
    return std::round(count / step) * step;
}

} // namespace

std::string guessingTime(double seconds)
{
    if (!(seconds >= 1.0))
        return "мгновенно";
    for (std::size_t i = 0; i < kUnits.size(); ++i) {
        const double count = roundedCount(seconds / kUnits[i].seconds);
        // A time of the next unit, or rounded up to it («60 секунд»), is
        // said in that one.
        const bool next = i + 1 < kUnits.size()
            && std::max(seconds, count * kUnits[i].seconds) >= kUnits[i + 1].seconds;
        if (next)
            continue;
        if (i + 1 == kUnits.size() && count >= kThousandYears)
            break;
        const auto whole = static_cast<std::uint64_t>(count);
        std::string phrase = "примерно за ";
        phrase += std::to_string(whole);
        // No line breaks between a figure and its unit: «за 9» at a line's
        // end and «часов» on the next reads as two things.
        phrase += "\u00A0";
        phrase += russian::plural(whole, kUnits[i].one, kUnits[i].few, kUnits[i].many);
        return phrase;
    }
    return "не быстрее чем за тысячу лет";
}

} // namespace strength
