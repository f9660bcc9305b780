/*
 * Runs a command and shows a CommandFailure or a standard exception in an error box, its text
 * passed through boxText; an exception of another type goes on to the caller.
 */
#include "DefaultErrorHandler.h"

#include "CommandFailure.h"
#include "MessageBoxes.h"

#include <new>

namespace shell {

QString boxText(const QString &message)
{
    // back() needs a character, hence the test for empty first. "Done" becomes "Done.", while
    // "Done!" stays, since "!" sorts before ".".
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

void runCommand(QWidget *parent, const std::function<void()> &command)
{
    try {
        command();
    } catch (const CommandFailure &failure) {
        shell::errorBox(parent, boxText(failure.message()));
    } catch (const std::bad_alloc &) {
        // Caught before std::exception, its base class, which would otherwise take it.
        shell::errorBox(parent, boxText(QStringLiteral("Out of memory")));
    } catch (const std::exception &failure) {
        shell::errorBox(parent, boxText(QString::fromLocal8Bit(failure.what())));
    }
}

} // namespace shell
