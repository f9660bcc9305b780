#include "cli/TerminalPrompt.h"

#include "cli/CliMessages.h"
#include "cli/CommandFailure.h"
#include "cli/Interruption.h"
#include "cli/RawIo.h"

#include <fcntl.h>
#include <termios.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace cli {

TerminalPrompt::TerminalPrompt() : input_(::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC))
{
    if (!input_.valid())
        throw failure(messages::noTerminal(errno));
    output_ = FileHandle(fcntl(input_.get(), F_DUPFD_CLOEXEC, 0));
    if (!output_.valid())
        throw failure(messages::terminalFailed(errno));
}

std::string TerminalPrompt::askHidden(const char *prompt)
{
    termios saved{};
    if (tcgetattr(input_.get(), &saved) != 0)
        throw failure(messages::terminalFailed(errno));
    termios hidden = saved;
    hidden.c_lflag &= ~tcflag_t(ECHO);

    // Registered before the echo goes off, so that Ctrl+C at the prompt
    // gives the terminal back as it was.
    interruption::guardTerminal(input_.get(), saved);
    std::string line;
    int error = 0;
    // TCSAFLUSH drops anything typed ahead of the prompt.
    if (tcsetattr(input_.get(), TCSAFLUSH, &hidden) != 0) {
        error = errno;
    } else {
        try {
            writeAll(output_.get(), prompt, std::strlen(prompt));
            line = readLine();
            // The echo swallowed the Enter key; move on as if it had shown.
            writeAll(output_.get(), "\n", 1);
        } catch (const std::system_error &e) {
            error = e.code().value();
        }
        tcsetattr(input_.get(), TCSAFLUSH, &saved);
    }
    interruption::releaseTerminal();
    if (error != 0)
        throw failure(messages::terminalFailed(error));
    return line;
}

std::string TerminalPrompt::readLine()
{
    std::string line;
    char buffer[256];
    for (;;) {
        const std::size_t n = readSome(input_.get(), buffer, sizeof buffer);
        if (n == 0) // Ctrl+D: the line ends where it is
            break;
        line.append(buffer, n);
        if (line.back() == '\n') {
            line.pop_back();
            break;
        }
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

} // namespace cli
