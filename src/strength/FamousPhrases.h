#pragma once

// Phrases everybody knows, which an attacker tries as one word: a line of a
// children's primer, a declaration of love, a greeting, a proverb. Folded
// (strength::folded), words parted by one blank. A short list: where a key
// word is one of them it is weak however long, and the attacker's own list
// is far longer (docs/key-word-strength.md says what it still misses).

#include <string>
#include <vector>

namespace strength {

const std::vector<std::u32string> &famousPhrases();

} // namespace strength
