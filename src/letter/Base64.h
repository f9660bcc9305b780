#pragma once

// Base64 (RFC 4648, the standard alphabet) in whole groups: three bytes to
// four characters and back, with tables. Padding and damage are the letter
// writer's and reader's business; these loops only move the groups, and
// the line breaks between them, that need no decision.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace letter::base64 {

inline constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
inline constexpr char kPadding = '=';
// value() of a character outside the alphabet.
inline constexpr std::uint8_t kNotInAlphabet = 0xFF;

// The character's value 0..63, or kNotInAlphabet.
std::uint8_t value(char c) noexcept;

// Encodes `groups` groups of three bytes into 4 * groups characters;
// returns the end of what it wrote.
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
// it advances `out` past the bytes written, three for each group.
DecodedLines decodeLines(const char *in, const char *end, unsigned char *&out, char notFirst) noexcept;

} // namespace letter::base64
