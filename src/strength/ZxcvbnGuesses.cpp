#include "strength/ZxcvbnGuesses.h"

#include "strong/Sodium.h"

#include <zxcvbn.h>

#include <cmath>
#include <string>

namespace strength {

std::optional<double> zxcvbnLog10Guesses(std::string_view utf8)
{
    std::string terminated(utf8.substr(0, utf8.find('\0')));
    // zxcvbn-c answers in bits of entropy: log2 of the guesses.
    const double bits = ZxcvbnMatch(terminated.c_str(), nullptr, nullptr);
    strong::wipe(terminated);
    return bits * std::log10(2.0);
}

} // namespace strength
