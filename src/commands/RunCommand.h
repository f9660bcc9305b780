#pragma once

// The application's default handler for a failing command: the command ends,
// an error box shows the failure's message, and the program runs on with its
// windows as they were.

#include <functional>

class QWidget;

namespace commands {

// Runs `command` under it.
void runCommand(QWidget *parent, const std::function<void()> &command);

} // namespace commands
