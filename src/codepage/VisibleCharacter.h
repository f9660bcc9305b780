#pragma once

// A code of Windows-1251 as a person can read it in a list of single
// characters (the key's, one by one): a control code by its standard
// abbreviation, as the text panes show it ("TAB", "CR", "SOS" for 0x98),
// the space as "␣", the no-break space and the soft hyphen as "NBSP" and
// "SHY", anything else as its character.

#include <string>

namespace codepage {

// UTF-8; code 0 is "NUL".
std::string visibleCharacter(unsigned char code);

} // namespace codepage
