#include "strength/ZxcvbnGuesses.h"

// Built instead of ZxcvbnGuesses.cpp where zxcvbn could not be had (CMake
// says so loudly): the language models alone judge then.

namespace strength {

std::optional<double> zxcvbnLog10Guesses(std::string_view)
{
    return std::nullopt;
}

} // namespace strength
