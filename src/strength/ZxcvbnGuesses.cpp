#include "strength/ZxcvbnGuesses.h"

#include "strong/SecretText.h"

#include <zxcvbn.h>

#include <cmath>
#include <string>

namespace strength {

double zxcvbnLog10Guesses(std::string_view utf8)
{
    const strong::SecretText terminated(std::string(utf8.substr(0, utf8.find('\0'))));
    // zxcvbn-c answers in bits of entropy: log2 of the guesses.
    return ZxcvbnMatch(terminated.text().c_str(), nullptr, nullptr) * std::log10(2.0);
}

} // namespace strength
