#pragma once

// A Russian key word as the Latin text an attacker tries for it, where the
// lists of common passwords have it: typed with the Latin layout on
// («пароль» is "gfhjkm"), and transliterated («наташа» is "natasha").
// Characters other than Russian letters stay as they are.

#include <string>
#include <string_view>

namespace strength {

// The keys of the Russian layout (ЙЦУКЕН) read on the US one (QWERTY).
std::string wrongLayout(std::string_view utf8);

// The transliteration people use in e-mail addresses and passwords: one
// spelling a letter (ж zh, х h, ц c, щ sch, ю yu, я ya; ъ and ь dropped).
std::string transliterated(std::string_view utf8);

} // namespace strength
