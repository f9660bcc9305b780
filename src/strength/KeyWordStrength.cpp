/*
 * Judges a key word by the cheapest of several ways to guess it. The estimate starts at infinity,
 * and each reading in turn may lower it and put its own name to the result. The least one is then
 * turned into seconds at the rate the given cost allows, and into the verdict of weak or not.
 * Readings spelt in other letters live in SecretText while they are measured.
 */
#include "strength/KeyWordStrength.h"

#include "strength/LatinReadings.h"
#include "strength/ModelGuesses.h"
#include "strength/PatternGuesses.h"
#include "strength/ZxcvbnGuesses.h"
#include "strong/SecretText.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace strength {

double guessesPerSecond(const strong::Cost &cost) noexcept
{
    const auto work = [](const strong::Cost &c) { return double(c.memoryKiB) * double(c.passes); };
    // The rate falls as the work grows: 256 MiB and 2 passes, twice the stated work, give 5,000
    // guesses a second instead of 10,000.
    return kGuessesPerSecondAtStatedCost * work(kRateStatedCost) / work(cost);
}

KeyWordStrength keyWordStrength(std::string_view utf8, const strong::Cost &cost)
{
    KeyWordStrength strength;
    strength.log10Guesses = std::numeric_limits<double>::infinity();
    // A later reading counts where it is lower, not merely as low.
    const auto consider = [&strength](std::optional<double> log10Guesses, Reading reading) {
        if (log10Guesses && *log10Guesses < strength.log10Guesses) {
            strength.log10Guesses = *log10Guesses;
            strength.reading = reading;
        }
    };
    consider(zxcvbnLog10Guesses(utf8), Reading::AsTyped);
    // The readings are the key word in other letters: wiped as it is.
    const strong::SecretText layout(wrongLayout(utf8));
    // Every Russian letter becomes a Latin key, so an unchanged text holds none, and
    // transliteration would not change it either.
    if (layout.view() != utf8) {
        consider(zxcvbnLog10Guesses(layout.view()), Reading::WrongLayout);
        const strong::SecretText latin(transliterated(utf8));
        consider(zxcvbnLog10Guesses(latin.view()), Reading::Transliterated);
    }
    consider(modelLog10Guesses(utf8), Reading::LanguageModels);
    consider(patternLog10Guesses(utf8), Reading::Patterns);
    const strong::SecretText russian(russianLayout(utf8));
    if (russian.view() != utf8)
        consider(patternLog10Guesses(russian.view()), Reading::RussianOnLatinKeys);
    // At 10,000 guesses a second the line of a year lies near 11.5: 10^11.4 guesses take about 290
    // days and are weak, 10^11.5 take just over a year.
    strength.seconds = std::pow(10.0, strength.log10Guesses) / guessesPerSecond(cost);
    strength.weak = strength.seconds < kSecondsInYear;
    return strength;
}

} // namespace strength
