#pragma once

// Where the key word comes from, since it never travels on the command
// line: the first line of a key file, or the terminal. Either way the user
// writes UTF-8 and the cipher gets the Windows-1251 codes.

#include "KeyWordCipher.h"

#include <optional>
#include <string>
#include <string_view>

namespace cli {

class KeyWordSource {
public:
    // The key word in Windows-1251, never empty. Throws CliError.
    static std::string obtain(const std::optional<std::string> &keyFile,
                              cipher::Direction direction);

    // The first line of a key file's contents: up to the first LF, without
    // a CR before it, and without a UTF-8 byte order mark at the start
    // (Windows editors put one there).
    static std::string_view firstLine(std::string_view contents);

    // Throws CliError for an empty key or a character Windows-1251 lacks.
    static std::string toWindows1251(std::string_view utf8);

private:
    static std::string readKeyFile(const std::string &path);
    static std::string askTerminal(cipher::Direction direction);
};

} // namespace cli
