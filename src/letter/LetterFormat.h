#pragma once

// The lines of the letter form, shared by its writer, its reader and the
// tests. docs/letter-format.md describes the format in full.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace letter {

// The lines' texts are not inline: an inline string_view would point, in
// each file that uses it, at that file's own copy of the characters, and
// where the linker keeps one file's view, another's code may hold its begin
// and that view's end (clang with AddressSanitizer makes exactly that of a
// copy). Each file has a view of its own copy instead.
constexpr std::string_view kBeginLine = "-----BEGIN KLOVERIN LETTER-----";
constexpr std::string_view kVersionPrefix = "Version: ";
constexpr std::string_view kVersion = "1";
// A strong letter (src/strong/): version 2, whose version line is followed
// by these header lines, in this order, each "Name: value".
constexpr std::string_view kStrongVersion = "2";
constexpr std::array<std::string_view, 3> kStrongHeaderNames = {"Method", "Cost", "Salt"};
// The values of those lines, in that order.
using StrongHeaderValues = std::array<std::string, kStrongHeaderNames.size()>;
constexpr std::string_view kHeaderNameEnd = ": ";
// The words of each header line's value as written ("m=131072, t=2" has
// two): where a channel made the line breaks blanks, a line ends after them.
inline constexpr std::array<std::size_t, 3> kStrongHeaderValueWords = {1, 2, 1};
// The longest header line a writer writes (a reader keeps no longer line).
inline constexpr std::size_t kLongestHeaderLine = 64;
constexpr std::string_view kChecksumPrefix = "Checksum: ";
constexpr std::string_view kEndLine = "-----END KLOVERIN LETTER-----";
// The words of the begin and end lines, which mark a text as a letter.
constexpr std::string_view kLetterMark = "KLOVERIN LETTER";
// A text is read as a letter when the mark lies wholly within its first
// this many bytes (codes, for a text in memory): a stream must be told
// apart before its first bytes go out, and a file and a pipe, or the window
// and kloverin-cli, must never read the same text in two ways.
inline constexpr std::size_t kLetterSearch = std::size_t(64) << 10;

// Base64 characters in a written line: 19 groups of four, 57 bytes.
inline constexpr std::size_t kLineWidth = 76;
// The checksum (CRC-32) as upper-case hexadecimal digits.
inline constexpr std::size_t kChecksumDigits = 8;

enum class LineEnd {
    Lf,   // Linux and the like
    CrLf, // Windows, and the text panes on every system
};

inline constexpr std::string_view lineEndText(LineEnd lineEnd) noexcept
{
    return lineEnd == LineEnd::CrLf ? std::string_view("\r\n") : std::string_view("\n");
}

} // namespace letter
