#pragma once

// What the user reads about a letter that cannot be read back, in Russian,
// the same words in the window and in kloverin-cli: that the letter was
// damaged on its way, what is wrong, and in which line of the text.

#include "letter/LetterFailure.h"

#include <string>

namespace letter {

// UTF-8, starting with a lower-case letter and without a full stop, as
// kloverin-cli writes its messages; the window makes a sentence of it.
std::string failureMessage(const LetterFailure &failure);

} // namespace letter
