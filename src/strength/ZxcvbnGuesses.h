#pragma once

// zxcvbn's estimate of a key word (Debian's libzxcvbn, zxcvbn-c): English
// dictionaries, common passwords, names, keyboard runs, dates, sequences and
// repeats. It knows nothing Russian: a Cyrillic word is random bytes to it,
// which is why KeyWordStrength asks it about other readings too.

#include <string_view>

namespace strength {

// log10 of the guesses zxcvbn estimates for `utf8`, up to its first code 0.
double zxcvbnLog10Guesses(std::string_view utf8);

} // namespace strength
