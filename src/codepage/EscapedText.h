#pragma once

// A name or other text the user gave, as a message shows it. A control
// character in it would act on a terminal (an escape sequence retitles it,
// clears it, moves the cursor) or break a message box's lines, and a byte
// that is not UTF-8 has no character to show; both are written as \xHH,
// each byte of them, as coreutils quotes names. Letters of every script
// stay as they are.

#include <string>
#include <string_view>

namespace codepage {

// `text` is UTF-8 where it is anything: file names on Linux are bytes.
// C0 controls, DEL and C1 controls are escaped, with every byte that is not
// part of a well-formed UTF-8 sequence.
std::string escapedText(std::string_view text);

} // namespace codepage
