#pragma once

// Whether a decrypted result reads as text, so that a wrong key word (or a
// text that was never encrypted) is told instead of passing as a result.
// Decrypting with a wrong key word shifts most codes by amounts that have
// nothing to do with the language: letters turn into other letters, signs
// and control codes, in no order a writer would use. The result's first
// codes tell it by two figures: the share of stray codes (control codes and
// signs that no text holds more than a trace of) and the average cost of a
// code under the likelier of two language models: the key recovery's model
// of Russian and a model of English prose and program code, which knows
// Latin letters, digits and signs as programs and tables use them. The
// limits are set, and measured, on texts neither model was built from:
// docs/wrong-key-warning.md.

#include <cstddef>
#include <string_view>

namespace textcheck {

// How many first codes of a result are judged: enough for the figures to
// settle, and the bound on what kloverin-cli holds of a result it streams.
inline constexpr std::size_t kSampleSize = std::size_t(32) << 10;

struct TextLikeness {
    std::size_t codes = 0;    // how many were judged: at most kSampleSize
    std::size_t strays = 0;   // control codes but tab, LF, FF and CR; DEL; † ‡ ‹ › ¤ ¦ ¬, soft hyphen, 152
    double cyrillicShare = 0; // Cyrillic letters among all letters
    double bitsPerCode = 0;   // average cost of a code, each under the model that expects it more

    // True where the result is plainly not text. A result too short to tell
    // is taken as text: a warning must not cry wolf.
    bool plainlyNotText() const noexcept;
};

// The figures of the first kSampleSize codes of `result` (Windows-1251).
TextLikeness textLikeness(std::string_view result);

} // namespace textcheck
