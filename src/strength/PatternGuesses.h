#pragma once

// A key word read as a person builds one from pieces: a run along the
// alphabet or a keyboard row («абвгде», «йцукен», "qwerty"), a year, a
// famous phrase («мама мыла раму»), a piece repeated («Пароль пароль»,
// "Пароль2024" twice), and between them whatever the language models
// charge (ModelGuesses.h).
// The cheapest way to put the key word together from such pieces is what an
// attacker who tries patterns first needs, as log10 of the guesses.

#include <optional>
#include <string_view>

namespace strength {

// Nothing for a key word longer than 64 characters, which no attacker
// builds from patterns faster than the models charge it: the pieces are
// sought at every place, in time that grows with the square of the length.
std::optional<double> patternLog10Guesses(std::string_view utf8);

} // namespace strength
