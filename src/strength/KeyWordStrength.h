#pragma once

// How fast a strong letter's key word can be guessed. The key word is taken
// as strong letters take it, as UTF-8 bytes, and read the ways an attacker
// would try it: as typed and charged by zxcvbn, typed with the wrong
// keyboard layout, transliterated, charged by the language models, and put
// together from runs, famous phrases and repeats, as typed and as the
// Russian letters of its Latin keys. The
// least of these estimates is the one that counts, since the attacker
// needs only one way to succeed. docs/key-word-strength.md shows the
// estimates of a dozen key words, and why the figures are what they are.

#include "strong/Cost.h"

#include <string_view>

namespace strength {

// The reading that gave the least estimate.
enum class Reading { AsTyped, WrongLayout, Transliterated, LanguageModels, Patterns, RussianOnLatinKeys };

struct KeyWordStrength {
    double log10Guesses = 0; // how many guesses find the key word, log10
    Reading reading = Reading::AsTyped;
    double seconds = 0;      // how long the guesses take at guessesPerSecond
    // Guessed within a year: a letter may be kept for many, and the
    // question before making it is cheap.
    bool weak = true;
};

// The rate assumed of a determined attacker against 128 MiB and 2 passes
// (the cost it was first stated at): thousands of processor cores or a few
// dozen graphics cards, where this computer makes two guesses a second
// (docs/key-word-strength.md). The attacker stays the same when the
// default is raised: the rate against the default falls with its work.
inline constexpr strong::Cost kRateStatedCost{128 * 1024, 2};
inline constexpr double kGuessesPerSecondAtStatedCost = 10'000;
inline constexpr double kGuessesPerSecondAtDefaultCost = kGuessesPerSecondAtStatedCost
    * (double(kRateStatedCost.memoryKiB) * kRateStatedCost.passes)
    / (double(strong::kDefaultCost.memoryKiB) * strong::kDefaultCost.passes);
inline constexpr double kSecondsInYear = 365.25 * 24 * 3600;

// The attacker's rate against `cost`: Argon2id's work grows with its memory
// times its passes.
double guessesPerSecond(const strong::Cost &cost) noexcept;

// The judgement of `utf8` for a strong letter of `cost`.
KeyWordStrength keyWordStrength(std::string_view utf8, const strong::Cost &cost = strong::kDefaultCost);

} // namespace strength
