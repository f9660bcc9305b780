#include "cli/Program.h"

#include "cli/CipherCommand.h"
#include "cli/CliMessages.h"
#include "cli/CommandFailure.h"
#include "cli/CommandLine.h"
#include "cli/Interruption.h"
#include "cli/RecoverKeyCommand.h"
#include "cli/TextOutput.h"

#include <exception>
#include <new>
#include <system_error>

namespace cli {
namespace {

// Help or version that did not arrive (`> /dev/full`, `>&-`) is a failure
// like any other lost output.
void printResult(const std::string &text)
{
    try {
        writeText(TextStream::Output, text);
    } catch (const std::system_error &e) {
        throw failure(messages::cannotWrite(std::nullopt, e.code().value()));
    }
}

int report(ExitStatus status, const std::string &message)
{
    try {
        if (!message.empty())
            writeText(TextStream::Error, "kloverin-cli: " + message + "\n");
        if (status == ExitStatus::Usage)
            writeText(TextStream::Error, messages::seeHelp() + "\n");
    } catch (const std::exception &) {
        // No stderr to tell it on, or no memory left to say it; the status
        // still says it.
    }
    return static_cast<int>(status);
}

} // namespace

int runProgram(const std::vector<std::string> &arguments)
{
    try {
        const Invocation invocation = parseCommandLine(arguments);
        switch (invocation.action) {
        case Invocation::Action::Help:
            printResult(messages::help());
            break;
        case Invocation::Action::Version:
            printResult(messages::version());
            break;
        case Invocation::Action::Cipher:
            interruption::install();
            runCipherCommand(invocation);
            break;
        case Invocation::Action::RecoverKey:
            interruption::install();
            runRecoverKeyCommand(invocation);
            break;
        }
        return static_cast<int>(ExitStatus::Success);
    } catch (const CommandFailure &error) {
        return report(error.status(), error.what());
    } catch (const std::bad_alloc &) {
        return report(ExitStatus::Failure, messages::outOfMemory());
    } catch (const std::exception &error) {
        return report(ExitStatus::Failure, error.what());
    }
}

} // namespace cli
