// kloverin-cli: the key-word cipher of the window program for files and
// pipes, without a window.

#include "CipherCommand.h"
#include "CliError.h"
#include "CommandLine.h"
#include "Interruption.h"
#include "Messages.h"

#include <cerrno>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace {

// Drops the results of both calls: it is used here for stderr, and a message lost there has
// nowhere else to go.
void print(std::FILE *stream, const std::string &text)
{
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fflush(stream);
}

// Help or version that did not arrive (`> /dev/full`, `>&-`) is a failure
// like any other lost output.
void printResult(const std::string &text)
{
    // A short text can pass fwrite() into the buffer and fail only when fflush() hands it to the
    // system, so both are checked before errno is read.
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0)
        throw cli::failure(cli::messages::cannotWrite(std::nullopt, errno));
}

// Gives main() its exit code. An empty message prints no line of its own, but a Usage status still
// adds the hint.
int report(cli::ExitStatus status, const std::string &message)
{
    if (!message.empty())
        print(stderr, "kloverin-cli: " + message + "\n");
    if (status == cli::ExitStatus::Usage)
        print(stderr, cli::messages::seeHelp() + "\n");
    return static_cast<int>(status);
}

} // namespace

int main(int argc, char **argv)
{
    try {
        // Skips the program name: argc 3 leaves two arguments. With argc 0 the range is empty
        // instead of starting past its end.
        const cli::Invocation invocation =
            cli::CommandLine::parse(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
        switch (invocation.action) {
        case cli::Invocation::Action::Help:
            printResult(cli::messages::help());
            break;
        case cli::Invocation::Action::Version:
            printResult(cli::messages::version());
            break;
        case cli::Invocation::Action::Cipher:
            // Set up before run(), so that it is in place when the work starts.
            cli::Interruption::install();
            cli::CipherCommand(invocation).run();
            break;
        }
        return static_cast<int>(cli::ExitStatus::Success);
    } catch (const cli::CliError &error) {
        // Caught apart because it carries its own exit status; other standard exceptions, such as
        // std::bad_alloc, end as Failure.
        return report(error.status(), error.what());
    } catch (const std::exception &error) {
        return report(cli::ExitStatus::Failure, error.what());
    }
}
