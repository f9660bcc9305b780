// The command-line parser on any argument list (the input's bytes, split at
// code 0 the way the system hands arguments over). It either refuses with a
// usage error and a message, or gives an invocation whose every value came
// from the arguments and which, written back as a plain command line, parses
// to itself.

#include "cli/CommandFailure.h"
#include "cli/CommandLine.h"
#include "FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::vector<std::string> splitArguments(std::string_view bytes)
{
    std::vector<std::string> arguments;
    if (bytes.empty())
        return arguments;
    for (;;) {
        const std::size_t end = bytes.find('\0');
        arguments.emplace_back(bytes.substr(0, end));
        if (end == std::string_view::npos)
            return arguments;
        bytes.remove_prefix(end + 1);
    }
}

// The value is one of the arguments or the end of one ("--output=VALUE",
// "-oVALUE").
bool cameFrom(const std::optional<std::string> &value, const std::vector<std::string> &arguments)
{
    if (!value)
        return true;
    for (const std::string &argument : arguments)
        if (argument.ends_with(*value))
            return true;
    return false;
}

std::vector<std::string> written(const cli::Invocation &invocation)
{
    std::vector<std::string> arguments;
    if (invocation.keyFile)
        arguments.push_back("--key-file=" + *invocation.keyFile);
    if (invocation.output)
        arguments.insert(arguments.end(), {"-o", *invocation.output});
    arguments.push_back(invocation.direction == cipher::Direction::Encrypt ? "encrypt" : "decrypt");
    if (invocation.input)
        arguments.insert(arguments.end(), {"--", *invocation.input});
    return arguments;
}

bool same(const cli::Invocation &a, const cli::Invocation &b)
{
    return a.action == b.action && a.direction == b.direction && a.keyFile == b.keyFile
        && a.input == b.input && a.output == b.output;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto arguments = splitArguments(std::string_view(reinterpret_cast<const char *>(data), size));
    cli::Invocation invocation;
    try {
        invocation = cli::parseCommandLine(arguments);
    } catch (const cli::CommandFailure &error) {
        require(error.status() == cli::ExitStatus::Usage);
        require(std::string_view(error.what()).size() > 0);
        return 0;
    }

    if (invocation.action != cli::Invocation::Action::Cipher) {
        require(!invocation.keyFile && !invocation.input && !invocation.output);
        return 0;
    }
    require(cameFrom(invocation.keyFile, arguments));
    require(cameFrom(invocation.input, arguments));
    require(cameFrom(invocation.output, arguments));
    // "-" stands for the standard streams and is never kept as a name.
    require(invocation.input != "-" && invocation.output != "-");
    require(same(cli::parseCommandLine(written(invocation)), invocation));
    return 0;
}
