#pragma once

// A noun after a number takes one of three forms in Russian: 1, 21, 101
// символ; 2, 3, 4, 22 символа; 0, 5 to 20, 25, 111 символов. The last two
// digits decide: 11 to 14 always take the third form.

#include <cstdint>

namespace shell {

enum class RussianPluralForm { One, Few, Many };

constexpr RussianPluralForm russianPluralForm(std::uint64_t count)
{
    const std::uint64_t lastTwo = count % 100;
    if (lastTwo >= 11 && lastTwo <= 14)
        return RussianPluralForm::Many;
    switch (count % 10) {
    case 1:
        return RussianPluralForm::One;
    case 2:
    case 3:
    case 4:
        return RussianPluralForm::Few;
    default:
        return RussianPluralForm::Many;
    }
}

// The one of the three forms that goes with `count`.
template <typename Text>
const Text &russianPlural(std::uint64_t count, const Text &one, const Text &few, const Text &many)
{
    switch (russianPluralForm(count)) {
    case RussianPluralForm::One:
        return one;
    case RussianPluralForm::Few:
        return few;
    default:
        return many;
    }
}

} // namespace shell
