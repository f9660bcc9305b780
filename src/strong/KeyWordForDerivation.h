#pragma once

// The key word as a strong letter's key is derived from it: the UTF-8 of
// its Windows-1251 codes, so that a key word typed in the window, read from
// kloverin-cli's key file or prompt, and judged for its strength is the
// same bytes everywhere, whatever system the letter is read on.

#include "strong/SecretText.h"

#include <string_view>

namespace strong {

// The bytes Argon2id takes for the key word whose codes are `keyCodes`
// (Windows-1251), wiped when they are given up.
SecretText keyWordForDerivation(std::string_view keyCodes);

} // namespace strong
