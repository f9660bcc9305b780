#pragma once

// "encrypt" and "decrypt": opens the input, settles the output, gets the
// key word, and streams the text through the cipher. The order matters:
// everything that can be refused is refused before the user is asked for
// the key and before any output exists.

#include "cli/CommandLine.h"

namespace cli {

// Throws CommandFailure.
void runCipherCommand(const Invocation &invocation);

} // namespace cli
