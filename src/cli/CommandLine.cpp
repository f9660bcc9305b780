#include "cli/CommandLine.h"

#include "cli/CliMessages.h"
#include "cli/CommandFailure.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace cli {

using codepage::TextEncoding;

namespace {

bool sameName(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// Encoding names as iconv and editors write them, in any case.
TextEncoding encodingNamed(const std::string &name)
{
    for (const char *windows1251 : {"cp1251", "windows-1251"})
        if (sameName(name, windows1251))
            return TextEncoding::Windows1251;
    for (const char *utf8 : {"utf-8", "utf8"})
        if (sameName(name, utf8))
            return TextEncoding::Utf8;
    throw usageFailure(messages::unknownEncoding(name));
}

std::size_t maxKeyLengthFrom(const std::string &value)
{
    std::size_t length = 0;
    const bool digits = !value.empty() && value.size() <= 4
        && std::ranges::all_of(value, [](char c) { return c >= '0' && c <= '9'; });
    if (digits)
        length = std::stoul(value);
    if (length < 1 || length > Invocation::kLongestMaxKeyLength)
        throw usageFailure(messages::badMaxKeyLength(value, Invocation::kLongestMaxKeyLength));
    return length;
}

// "MEMORY,PASSES": the memory in MiB and the passes, each a decimal number,
// neither below the minimum nor above the ceiling.
strong::Cost costFrom(const std::string &value)
{
    const auto number = [](std::string_view digits) -> std::optional<std::uint32_t> {
        if (digits.empty() || digits.size() > 4 || !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        return static_cast<std::uint32_t>(std::stoul(std::string(digits)));
    };
    const std::size_t comma = value.find(',');
    const auto memory = number(std::string_view(value).substr(0, comma));
    const auto passes = comma == std::string::npos ? std::nullopt : number(std::string_view(value).substr(comma + 1));
    const strong::Cost cost{memory ? *memory * 1024 : 0, passes ? *passes : 0};
    if (!memory || !passes || strong::checkCost(cost) != strong::CostCheck::Fine)
        throw usageFailure(messages::badCost(value));
    return cost;
}

// Walks the arguments the GNU way: options may come before or after the
// command and the input file, and "--" ends the options.
class Parser {
public:
    explicit Parser(const std::vector<std::string> &arguments) : arguments_(arguments) {}

    Invocation run()
    {
        bool optionsEnded = false;
        for (index_ = 0; index_ < arguments_.size(); ++index_) {
            const std::string &argument = arguments_[index_];
            if (optionsEnded || argument == "-" || !argument.starts_with("-"))
                operand(argument);
            else if (argument == "--")
                optionsEnded = true;
            else if (argument == "-h" || argument == "--help")
                return action(Invocation::Action::Help);
            else if (argument == "--version")
                return version();
            else if (argument == "--armor")
                flag(argument, invocation_.letterForm);
            else if (argument == "--strong")
                flag(argument, invocation_.strong);
            else if (!option(argument))
                throw usageFailure(messages::unknownOption(argument));
        }
        if (!command_)
            throw usageFailure(messages::missingCommand());
        checkOptionsFitTheCommand();
        return invocation_;
    }

private:
    static Invocation action(Invocation::Action what)
    {
        Invocation invocation;
        invocation.action = what;
        return invocation;
    }

    // Alone: `kloverin-cli encrypt --version in.txt` would otherwise print
    // the version and quietly encrypt nothing.
    Invocation version() const
    {
        for (const std::string &argument : arguments_)
            if (argument != "--version")
                throw usageFailure(messages::versionWithArguments(argument));
        if (arguments_.size() > 1)
            throw usageFailure(messages::repeatedOption("--version"));
        return action(Invocation::Action::Version);
    }

    void operand(const std::string &argument)
    {
        if (!command_) {
            invocation_.action = Invocation::Action::Cipher;
            if (argument == "encrypt")
                invocation_.direction = cipher::Direction::Encrypt;
            else if (argument == "decrypt")
                invocation_.direction = cipher::Direction::Decrypt;
            else if (argument == "recover-key")
                invocation_.action = Invocation::Action::RecoverKey;
            else
                throw usageFailure(messages::unknownCommand(argument));
            command_ = true;
        } else if (!inputSeen_) {
            inputSeen_ = true;
            if (argument != "-")
                invocation_.input = argument;
        } else {
            throw usageFailure(messages::extraArgument(argument));
        }
    }

    // An option without a value, given at most once.
    static void flag(std::string_view name, bool &target)
    {
        if (target)
            throw usageFailure(messages::repeatedOption(name));
        target = true;
    }

    // True when `argument` is one of the options with a value.
    bool option(const std::string &argument)
    {
        if (takeValue(argument, "--key-file", "", keyFileSeen_, invocation_.keyFile))
            return true;
        if (takeValue(argument, "--output", "-o", outputSeen_, invocation_.output)) {
            if (invocation_.output == "-")
                invocation_.output.reset();
            return true;
        }
        std::optional<std::string> encoding;
        if (takeValue(argument, "--encoding", "", encodingSeen_, encoding)) {
            invocation_.encoding = encodingNamed(*encoding);
            invocation_.encodingGiven = true;
            return true;
        }
        std::optional<std::string> maxLength;
        if (takeValue(argument, "--max-length", "", maxLengthSeen_, maxLength)) {
            invocation_.maxKeyLength = maxKeyLengthFrom(*maxLength);
            return true;
        }
        std::optional<std::string> cost;
        if (takeValue(argument, "--cost", "", costSeen_, cost)) {
            invocation_.cost = costFrom(*cost);
            return true;
        }
        if (argument == "--report") {
            flag(argument, invocation_.report);
            return true;
        }
        return false;
    }

    // recover-key writes only the key, to the standard output, and reads no
    // key; encrypt and decrypt recover none.
    void checkOptionsFitTheCommand() const
    {
        const bool recovering = invocation_.action == Invocation::Action::RecoverKey;
        using Options = std::vector<std::pair<bool, std::string_view>>;
        const Options options = recovering
            ? Options{{keyFileSeen_, "--key-file"}, {outputSeen_, "--output"}, {encodingSeen_, "--encoding"},
                      {invocation_.letterForm, "--armor"}, {invocation_.strong, "--strong"}, {costSeen_, "--cost"}}
            : Options{{maxLengthSeen_, "--max-length"}, {invocation_.report, "--report"}};
        for (const auto &[seen, name] : options)
            if (seen)
                throw usageFailure(recovering ? messages::optionNotForRecovery(name)
                                            : messages::optionOnlyForRecovery(name));
        if (invocation_.letterForm && invocation_.direction == cipher::Direction::Decrypt)
            throw usageFailure(messages::letterFormWithDecrypt());
        if (costSeen_ && invocation_.direction == cipher::Direction::Decrypt)
            throw usageFailure(messages::costWithDecrypt());
        if (costSeen_ && !invocation_.strong)
            throw usageFailure(messages::costWithoutStrong());
    }

    // Accepts "--long VALUE", "--long=VALUE", "-s VALUE" and "-sVALUE".
    bool takeValue(std::string_view argument, std::string_view longName, std::string_view shortName,
                   bool &seen, std::optional<std::string> &target)
    {
        std::string_view name;
        std::optional<std::string> value;
        if (argument == longName || (!shortName.empty() && argument == shortName)) {
            name = argument;
            if (index_ + 1 < arguments_.size())
                value = arguments_[++index_];
        } else if (argument.starts_with(longName) && argument.size() > longName.size()
                   && argument[longName.size()] == '=') {
            name = longName;
            value = std::string(argument.substr(longName.size() + 1));
        } else if (!shortName.empty() && argument.starts_with(shortName)) {
            name = shortName;
            value = std::string(argument.substr(shortName.size()));
        } else {
            return false;
        }
        if (!value || value->empty())
            throw usageFailure(messages::missingValue(name));
        if (seen)
            throw usageFailure(messages::repeatedOption(name));
        seen = true;
        target = std::move(value);
        return true;
    }

    const std::vector<std::string> &arguments_;
    std::size_t index_ = 0;
    Invocation invocation_;
    bool command_ = false;
    bool inputSeen_ = false;
    bool keyFileSeen_ = false;
    bool outputSeen_ = false;
    bool encodingSeen_ = false;
    bool maxLengthSeen_ = false;
    bool costSeen_ = false;
};

} // namespace

Invocation parseCommandLine(const std::vector<std::string> &arguments)
{
    return Parser(arguments).run();
}

} // namespace cli
