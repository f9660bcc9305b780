#pragma once

// A noun after a number takes one of three forms in Russian: 1, 21, 101
// символ; 2, 3, 4, 22 символа; 0, 5 to 20, 25, 111 символов. The last two
// digits decide: 11 to 14 always take the third form.

#include <cstdint>
#include <string>
#include <string_view>

namespace russian {

enum class PluralForm { One, Few, Many };

constexpr PluralForm pluralForm(std::uint64_t count)
{
    const std::uint64_t lastTwo = count % 100;
    if (lastTwo >= 11 && lastTwo <= 14)
        return PluralForm::Many;
    switch (count % 10) {
    case 1:
        return PluralForm::One;
    case 2:
    case 3:
    case 4:
        return PluralForm::Few;
    default:
        return PluralForm::Many;
    }
}

// The one of the three forms that goes with `count`.
template <typename Text>
const Text &plural(std::uint64_t count, const Text &one, const Text &few, const Text &many)
{
    switch (pluralForm(count)) {
    case PluralForm::One:
        return one;
    case PluralForm::Few:
        return few;
    default:
        return many;
    }
}

// "1 байт", "2 байта", "5 байт", in UTF-8: the count every message of both
// programs gives a size in.
inline std::string byteCount(std::uint64_t count)
{
    using namespace std::string_view_literals;
    return std::to_string(count) + ' ' + std::string(plural(count, "байт"sv, "байта"sv, "байт"sv));
}

} // namespace russian
