#pragma once

// The runs of characters an attacker tries before any word: the Russian
// alphabet (with ё and without), the Latin one, the Russian one
// transliterated, the digits, and the rows of the ЙЦУКЕН and QWERTY
// keyboards. Each is folded (strength::folded) and taken either way.

#include <string>
#include <vector>

namespace strength {

const std::vector<std::u32string> &knownSequences();

} // namespace strength
