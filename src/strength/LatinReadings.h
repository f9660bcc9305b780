#pragma once

// A Russian key word as the Latin text an attacker tries for it, where the
// lists of common passwords have it: typed with the Latin layout on
// («пароль» is "gfhjkm"), and transliterated («наташа» is "natasha"); and
// Latin keys as the Russian word they type. Other characters stay as they
// are.

#include <string>
#include <string_view>

namespace strength {

// The keys of the Russian layout (ЙЦУКЕН) read on the US one (QWERTY).
std::string wrongLayout(std::string_view utf8);

// The other way: a Russian word typed with the Latin layout on, read as
// the Russian letters of its keys ("gfhjkm" is «пароль»).
std::string russianLayout(std::string_view utf8);

// The transliteration people use in e-mail addresses and passwords: one
// spelling a letter (ж zh, х h, ц c, щ sch, ю yu, я ya; ъ and ь dropped).
std::string transliterated(std::string_view utf8);

} // namespace strength
