#pragma once

// The application's default handler for a failing command: the command ends,
// an error box shows the failure's message, and the program runs on with its
// windows as they were.

#include <QString>

#include <functional>

class QWidget;

namespace shell {

void runCommand(QWidget *parent, const std::function<void()> &command);

// The message as the error box shows it: a full stop is added when the last
// character sorts after ".".
QString boxText(const QString &message);

} // namespace shell
