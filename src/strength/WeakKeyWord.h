#pragma once

// The one judgement of a key word both programs make before a strong letter
// is made with it: the window asks whether to go on, kloverin-cli warns,
// and both tell how fast the key word is guessed in the same words.

#include "strong/Cost.h"

#include <optional>
#include <string>
#include <string_view>

namespace strength {

// guessingTime's words for the key word whose codes are `keyCodes`
// (Windows-1251, as the key field and kloverin-cli's key word have them),
// where it is weak for a strong letter of `cost`; nothing where it is not.
// The key word is judged as the letter's key is derived from it.
std::optional<std::string> guessingTimeIfWeak(std::string_view keyCodes,
                                              const strong::Cost &cost = strong::kDefaultCost);

} // namespace strength
