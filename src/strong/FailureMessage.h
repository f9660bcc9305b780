#pragma once

// What the user reads when a strong letter or file cannot be read, in
// Russian, for the window and kloverin-cli alike: each in the words of the
// form it came in, a letter's or a file's.

#include "strong/StrongFailure.h"

#include <string>

namespace strong {

enum class StrongForm { Letter, File };

std::string failureMessage(const StrongFailure &failure, StrongForm form);

} // namespace strong
