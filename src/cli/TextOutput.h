#pragma once

// The program's own words (help, version, messages) on the standard output
// or error. They are UTF-8 inside the program. On Windows a console shows
// them through its wide-character calls, whatever its code page; written to
// a file or a pipe they stay UTF-8 bytes with LF line ends, the same bytes
// as on Linux (posix/TextOutputPosix.cpp, windows/TextOutputWindows.cpp).

#include "letter/LetterFormat.h"

#include <string_view>

namespace cli {

enum class TextStream { Output, Error };

// Throws std::system_error holding an errno value.
void writeText(TextStream stream, std::string_view utf8);

// Whether a terminal on the standard output shows UTF-8 text, written with
// writeText, as its letters: on POSIX where the locale's character set is
// UTF-8; a Windows console always does, through its wide-character calls.
bool terminalShowsUtf8();

// The line end of text files on this system, which the letters written
// with --armor take: LF, or CR LF on Windows.
letter::LineEnd systemLineEnd() noexcept;

} // namespace cli
