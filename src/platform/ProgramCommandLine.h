#pragma once

// The window program's command line and the terminal it was started from,
// which differ between systems: a Windows window program gets its arguments
// whole only from the wide command line, and has no console of its own.

#include <QString>
#include <QStringList>

namespace platform {

// The arguments after the program's name, as the user gave them, file names
// with any letters included.
QStringList commandLineArguments(int argc, char *argv[]);

enum class TerminalStream { Output, Error };

// Writes `text` where the program's output goes: a redirection, or else the
// terminal (console) it was started from. Without either the text is lost,
// as a program started from a file manager has nobody to tell.
void writeToTerminal(TerminalStream stream, const QString &text);

} // namespace platform
