#pragma once

// Asks for a line at the user's terminal with the echo off: /dev/tty on
// POSIX, the console (CONIN$ and CONOUT$) on Windows. Never stdin or
// stdout: those may carry the text. (posix/TerminalPromptPosix.cpp,
// windows/TerminalPromptWindows.cpp.)

#include "cli/FileHandle.h"

#include <string>

namespace cli {

class TerminalPrompt {
public:
    // Throws CommandFailure when the process has no terminal or console.
    TerminalPrompt();

    // Shows `prompt` (UTF-8), reads one line without showing it, and
    // returns the line in UTF-8 without its line break.
    std::string askHidden(const char *prompt);

private:
    std::string readLine();

    FileHandle input_;
    FileHandle output_; // the same terminal as input_ on POSIX
};

} // namespace cli
