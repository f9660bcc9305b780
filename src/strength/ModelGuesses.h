#pragma once

// A key word charged by the project's own language models, which know what
// zxcvbn does not: how Russian words are spelled. Each Russian word costs
// what the key recovery's model of Russian text says, or a place in a list
// of word forms where the model finds it a word; the runs between them the
// least of the model of English prose and code and of zxcvbn. A model's cost of a run is -log2 of its
// probability, and an attacker who tries runs likeliest first needs no more
// guesses than one over that probability: the bits add up to log2 of the
// guesses.

#include <string_view>

namespace strength {

double modelLog10Guesses(std::string_view utf8);

} // namespace strength
