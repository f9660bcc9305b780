#pragma once

// What the user reads when a strong letter or file cannot be read, in
// Russian, for the window and kloverin-cli alike.

#include "strong/StrongFailure.h"

#include <string>

namespace strong {

std::string failureMessage(const StrongFailure &failure);

} // namespace strong
