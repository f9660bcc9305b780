#pragma once

// Where the key word comes from, since it never travels on the command
// line: the first line of a key file, or the terminal. Either way the user
// writes UTF-8 and the cipher gets the Windows-1251 codes.

#include "cipher/KeyWordCipher.h"
#include "strong/SecretText.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace cli::keyword {

// The longest first line of a key file, in bytes without the line break:
// far beyond any key word, yet a device or a large file given by mistake
// is refused after reading this much instead of filling the memory.
// --help and docs/cli.md name it.
constexpr std::size_t kMaxKeyFileLine = 64 * 1024;

// The key word in Windows-1251, never empty. Throws CommandFailure.
strong::SecretText obtain(const std::optional<std::string> &keyFile, cipher::Direction direction);

// The first line of a key file's contents: up to the first LF, without the
// CRs before it (or at the end of a file without LF), and without a UTF-8
// byte order mark at the start (Windows editors put one there).
std::string_view firstLine(std::string_view contents);

// Throws CommandFailure for an empty key, a character Windows-1251 lacks, or a
// code 0 (which would leave the text unchanged).
strong::SecretText toWindows1251(std::string_view utf8);

} // namespace cli::keyword
