#include "DefaultErrorHandler.h"

#include "CommandFailure.h"
#include "MessageBoxes.h"

#include <new>

namespace DefaultErrorHandler {

QString boxText(const QString &message)
{
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

void run(QWidget *parent, const std::function<void()> &command)
{
    try {
        command();
    } catch (const CommandFailure &failure) {
        MessageBoxes::errorBox(parent, boxText(failure.message()));
    } catch (const std::bad_alloc &) {
        MessageBoxes::errorBox(parent, boxText(QStringLiteral("Out of memory")));
    } catch (const std::exception &failure) {
        MessageBoxes::errorBox(parent, boxText(QString::fromLocal8Bit(failure.what())));
    }
}

} // namespace DefaultErrorHandler
