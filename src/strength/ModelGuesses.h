#pragma once

// A key word charged by the project's own language models, which know what
// zxcvbn does not: how Russian words are spelled. The key word is taken in
// runs of Russian letters, of Latin letters and of the rest. A Russian run
// costs what the key recovery's model of Russian text says, a Latin one or
// the rest what the model of English prose and code says, or zxcvbn where
// it says less; a run that a model finds a word costs at most a place in a
// list of word forms, and no run more than trying every string of its
// length and kinds of character. A model's cost of a run is -log2 of its
// probability, and an attacker who tries runs likeliest first needs no more
// guesses than one over that probability: the bits add up to log2 of the
// guesses.

#include <string_view>

namespace strength {

double modelLog10Guesses(std::string_view utf8);

} // namespace strength
