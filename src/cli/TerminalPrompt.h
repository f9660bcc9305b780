#pragma once

// Asks for a line on the controlling terminal with the echo off. It talks
// to /dev/tty, never to stdin or stdout: those may carry the text.

#include "FileDescriptor.h"

#include <string>

namespace cli {

class TerminalPrompt {
public:
    // Throws CliError when the process has no controlling terminal.
    TerminalPrompt();

    // Shows `prompt`, reads one line without showing it, and returns the
    // line without its line break (the bytes as typed).
    std::string askHidden(const char *prompt);

private:
    std::string readLine();

    FileDescriptor tty_;
};

} // namespace cli
