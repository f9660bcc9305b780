#pragma once

// Base64 (RFC 4648, the standard alphabet) in whole groups: three bytes to
// four characters and back, in the widest vectors the processor has
// (x86/Base64Vectors.h) and with tables elsewhere. Padding and damage are the letter
// writer's and reader's business; these loops only move the groups, and
// the line breaks between them, that need no decision.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace letter::base64 {

inline constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
inline constexpr char kPadding = '=';
// value() of a character outside the alphabet.
inline constexpr std::uint8_t kNotInAlphabet = 0xFF;

// The character's value 0..63, or kNotInAlphabet.
std::uint8_t value(char c) noexcept;

// Encodes `groups` groups of three bytes into 4 * groups characters, with
// tables; returns the end of what it wrote.
char *encodeGroups(const unsigned char *in, std::size_t groups, char *out) noexcept;

// Encodes `lines` lines of `groupsPerLine` groups each, every line followed
// by `lineEnd`; returns the end of what it wrote.
char *encodeLines(const unsigned char *in, std::size_t lines, std::size_t groupsPerLine, std::string_view lineEnd,
                  char *out) noexcept;

// Encodes the last one or two bytes of a text as four characters, padded
// with '='.
char *encodeLast(const unsigned char *in, std::size_t size, char *out) noexcept;

// Where decodeLines stopped, and the line breaks it passed over.
struct DecodedLines {
    const char *stop;
    std::size_t lineBreaks = 0;
    const char *lastLineStart = nullptr; // after the last of those breaks
};

// Decodes groups of four alphabet characters from [in, end) into `out`, and
// goes on over each line break (LF or CR LF) that follows a whole group
// where the next line starts with an alphabet character other than
// `notFirst`: the lines of a letter's body, one after another, in one call.
// It stops at a group with a character outside the alphabet, at a group cut
// by `end`, and at a line that starts with `notFirst` (left to the caller);
// it advances `out` past the bytes written. It may also write bytes that do
// not count past that point, within the room the whole input could fill:
// 3 * ((end - in) / 4) bytes from `out`.
DecodedLines decodeLines(const char *in, const char *end, unsigned char *&out, char notFirst) noexcept;

// The length of the line break at `p` that decodeLines passes over; 0 where
// there is none.
inline std::size_t lineBreakBetweenGroups(const char *p, const char *end, char notFirst) noexcept
{
    const std::size_t length = end - p >= 2 && p[0] == '\n' ? 1 : end - p >= 3 && p[0] == '\r' && p[1] == '\n' ? 2 : 0;
    if (length == 0)
        return 0;
    const char next = p[length];
    const bool inAlphabet = (next >= 'A' && next <= 'Z') || (next >= 'a' && next <= 'z') ||
        (next >= '0' && next <= '9') || next == '+' || next == '/';
    return inAlphabet && next != notFirst ? length : 0;
}

// The vector versions of encodeLines and decodeLines this build has, widest
// first: the two above use the first the processor runs. Their decoding
// may stop with fewer characters left than one of their steps takes.
struct VectorLoops {
    const char *name;
    bool (*usable)() noexcept;
    char *(*encodeLines)(const unsigned char *in, std::size_t lines, std::size_t groupsPerLine,
                         std::string_view lineEnd, char *out) noexcept;
    DecodedLines (*decodeLines)(const char *in, const char *end, unsigned char *&out, char notFirst) noexcept;
};
std::span<const VectorLoops> vectorLoops() noexcept;

// decodeLines with the given vector version (or none) and the table loop
// for what it leaves: what decodeLines does with the one it picks.
DecodedLines decodeLinesWith(const VectorLoops *loops, const char *in, const char *end, unsigned char *&out,
                             char notFirst) noexcept;

// The same loops with tables only: what the ones above use on other
// processors and for what the vectors leave; the tests hold the vectors to
// them.
namespace portable {
char *encodeLines(const unsigned char *in, std::size_t lines, std::size_t groupsPerLine, std::string_view lineEnd,
                  char *out) noexcept;
DecodedLines decodeLines(const char *in, const char *end, unsigned char *&out, char notFirst) noexcept;
} // namespace portable

} // namespace letter::base64
