/*
 * Turns the argument list into a StartupRequest and answers on the terminal those requests that
 * need no window. Reading has no side effects: a mistake is carried in the request as a Refuse
 * action with its text, and answerOnTerminal later prints it and picks the exit status.
 */
#include "application/StartupArguments.h"

#include "files/EscapedName.h"
#include "platform/ProgramCommandLine.h"

#ifndef KLOVERIN_VERSION
#error "KLOVERIN_VERSION must come from the build (the project's version)"
#endif

namespace application {
namespace {

QString help()
{
    return QStringLiteral(R"(Использование:
  kloverin [ФАЙЛ]
  kloverin --help | --version

Открывает окно программы «Кловерин», которая шифрует и дешифрует текст
ключевым словом. ФАЙЛ, если он задан, открывается в левой панели, как по
команде «Файл → Открыть» с типом «Windows-1251»: файл в UTF-16 с меткой
порядка байтов читается как UTF-16, о файле в UTF-8 программа спрашивает.
Из нескольких файлов открывается первый.

Параметры:
  -h, --help     показать эту справку и выйти
      --version  показать версию и выйти
  --             дальше только имена файлов, даже начинающиеся с «-»

Коды завершения:
  0  окно закрыто (или показана справка либо версия)
  2  неверное использование
)");
}

} // namespace

StartupRequest readStartupArguments(const QStringList &arguments)
{
    StartupRequest request;
    bool optionsEnded = false;
    for (const QString &argument : arguments) {
        // The order of the tests matters: once "--" has been seen, even "--help" is a file name. A
        // lone "-" and an empty argument count as files too.
        if (optionsEnded || argument == QStringLiteral("-") || !argument.startsWith(QLatin1Char('-'))) {
            request.files << argument;
        } else if (argument == QStringLiteral("--")) {
            optionsEnded = true;
        } else if (argument == QStringLiteral("-h") || argument == QStringLiteral("--help")) {
            // Returning here drops the files gathered so far and leaves later arguments unread:
            // "a.txt --help --bad" shows the help, while "--bad --help" is refused.
            return {StartupRequest::Action::ShowHelp, {}, {}};
        } else if (argument == QStringLiteral("--version")) {
            return {StartupRequest::Action::ShowVersion, {}, {}};
        } else {
            return {StartupRequest::Action::Refuse, {},
                    QStringLiteral("неизвестный параметр «%1»").arg(files::escapedName(argument))};
        }
    }
    return request;
}

int answerOnTerminal(const StartupRequest &request)
{
    using platform::TerminalStream;
    switch (request.action) {
    case StartupRequest::Action::ShowHelp:
        platform::writeToTerminal(TerminalStream::Output, help());
        return 0;
    case StartupRequest::Action::ShowVersion:
        // KLOVERIN_VERSION has to be a string literal, since it is joined to its neighbours at
        // compile time.
        platform::writeToTerminal(TerminalStream::Output, QStringLiteral("kloverin " KLOVERIN_VERSION "\n"));
        return 0;
    case StartupRequest::Action::Refuse:
        platform::writeToTerminal(TerminalStream::Error,
                                  QStringLiteral("kloverin: %1\nСправка: kloverin --help\n").arg(request.refusal));
        return 2;
    // Nothing to print for a window.
    case StartupRequest::Action::OpenWindow:
        break;
    }
    return 0;
}

} // namespace application
