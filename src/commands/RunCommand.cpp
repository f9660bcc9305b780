#include "commands/RunCommand.h"

#include "commands/CommandFailure.h"
#include "commands/MessageBoxes.h"
#include "files/FileFailure.h"

#include <new>
#include <system_error>

namespace commands {
namespace {

// The message as the error box shows it: a full stop is added when the last
// character sorts after ".".
QString boxText(const QString &message)
{
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

} // namespace

void runCommand(QWidget *parent, const std::function<void()> &command)
{
    try {
        command();
    } catch (const CommandFailure &failure) {
        commands::errorBox(parent, boxText(failure.message()));
    } catch (const files::FileFailure &failure) {
        commands::errorBox(parent, boxText(failure.message()));
    } catch (const std::bad_alloc &) {
        commands::errorBox(parent, boxText(QStringLiteral("Не хватило памяти: команда не выполнена")));
    } catch (const std::system_error &failure) {
        // Its own text is the system's, in English.
        commands::errorBox(parent, boxText(QStringLiteral("Система не дала выполнить команду (ошибка %1)")
                                               .arg(failure.code().value())));
    } catch (const std::exception &failure) {
        commands::errorBox(parent, boxText(QString::fromLocal8Bit(failure.what())));
    }
}

} // namespace commands
