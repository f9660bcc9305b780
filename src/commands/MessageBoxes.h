#pragma once

// The program's message boxes, all captioned with the application's name.

#include <QString>

#include <string>

class QWidget;

namespace commands {

// A message of the plain libraries (written to follow "kloverin-cli: ", so
// starting in lower case, without a full stop) as the window says it: a
// sentence.
QString sentence(const std::string &message);

// The system beep, then a modal box with the message and one "OK" button.
void beepAndMessage(QWidget *parent, const QString &message);

// The same with the warning icon: for what went wrong with the user's own
// text, which they can mend.
void beepAndWarning(QWidget *parent, const QString &message);

// A modal box with the error icon and one "OK" button.
void errorBox(QWidget *parent, const QString &message);

// A box with the information icon and one "OK" button that neither waits
// nor takes the keyboard: the user reads it and closes it when they like,
// and goes on typing meanwhile. For what is told once, not asked.
void notice(QWidget *parent, const QString &message);

// Which button of a question Enter presses.
enum class DefaultAnswer { Yes, No };

// A modal question with "Да" and "Нет"; true on "Да". Escape answers "Нет".
bool askYesNo(QWidget *parent, const QString &question, DefaultAnswer byDefault);

} // namespace commands
