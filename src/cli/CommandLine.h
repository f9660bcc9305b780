#pragma once

// What the user asked for on the command line. Parsing is all it does: no
// file is touched here, so a wrong command line ends the program with
// status 2 before anything else happens.

#include "KeyWordCipher.h"
#include "TextEncoding.h"

#include <optional>
#include <string>
#include <vector>

namespace cli {

struct Invocation {
    enum class Action { Help, Version, Cipher };

    Action action = Action::Help;
    cipher::Direction direction = cipher::Direction::Encrypt;
    std::optional<std::string> keyFile;
    // Without a value (or with "-"): the standard input and output.
    std::optional<std::string> input;
    std::optional<std::string> output;
    // The plain text's: the input of encrypt, the output of decrypt. The
    // cipher text is always Windows-1251 bytes.
    codepage::TextEncoding encoding = codepage::TextEncoding::Windows1251;
};

// The arguments after the program name. Throws CliError (usage).
Invocation parseCommandLine(const std::vector<std::string> &arguments);

} // namespace cli
