#pragma once

// What the program is asked to do by its command line: open its window,
// with a file to open in it or without, or answer on the terminal (help,
// version, a mistake in the arguments) and end.

#include <QString>
#include <QStringList>

namespace application {

struct StartupRequest {
    enum class Action { OpenWindow, ShowHelp, ShowVersion, Refuse };
    Action action = Action::OpenWindow;
    QStringList files;  // for OpenWindow, as given
    QString refusal;    // for Refuse: what is wrong, for the terminal
};

// `arguments` are those after the program's name. Options come before the
// files; "--" ends them, so that a file whose name starts with "-" can be
// given.
StartupRequest readStartupArguments(const QStringList &arguments);

// Prints the help, the version or the refusal on the terminal and returns
// the program's exit status: 0, or 2 for a mistake in the arguments.
int answerOnTerminal(const StartupRequest &request);

} // namespace application
