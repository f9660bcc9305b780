#pragma once

// What the user asked for on the command line. Parsing is all it does: no
// file is touched here, so a wrong command line ends the program with
// status 2 before anything else happens.

#include "cipher/KeyWordCipher.h"
#include "codepage/TextEncoding.h"
#include "strong/Cost.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace cli {

struct Invocation {
    enum class Action { Help, Version, Cipher, RecoverKey };

    Action action = Action::Help;
    cipher::Direction direction = cipher::Direction::Encrypt;
    std::optional<std::string> keyFile;
    // Without a value (or with "-"): the standard input and output.
    std::optional<std::string> input;
    std::optional<std::string> output;
    // The plain text's: the input of encrypt, the output of decrypt. The
    // cipher text is always Windows-1251 bytes.
    codepage::TextEncoding encoding = codepage::TextEncoding::Windows1251;
    bool encodingGiven = false; // --encoding, whatever its value
    // encrypt writes the letter form (decrypt recognises it by itself).
    bool letterForm = false; // --armor
    // encrypt makes a strong letter (decrypt recognises one by itself): a
    // strong file, or with --armor the letter form; at `cost`. decrypt
    // reads only a strong letter or file, and refuses anything else.
    bool strong = false; // --strong
    strong::Cost cost = strong::kDefaultCost; // --cost
    // recover-key's: the longest key length tried, and the report on stderr.
    std::size_t maxKeyLength = kDefaultMaxKeyLength;
    bool report = false;

    static constexpr std::size_t kDefaultMaxKeyLength = 64;
    // Time grows with the longest length tried; past this the key recovery of a
    // long text takes seconds, and a key that long would need a text of
    // several kilobytes per its every character to show anyway.
    static constexpr std::size_t kLongestMaxKeyLength = 1000;
};

// The arguments after the program name. Throws CommandFailure (usage).
Invocation parseCommandLine(const std::vector<std::string> &arguments);

} // namespace cli
