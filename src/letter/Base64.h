#pragma once

// Base64 (RFC 4648, the standard alphabet) in whole groups, table-driven:
// three bytes to four characters and back. Line breaks, padding and damage
// are the letter writer's and reader's business; these loops only move the
// groups that need no decision.

#include <cstddef>
#include <cstdint>

namespace letter::base64 {

inline constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
inline constexpr char kPadding = '=';
// value() of a character outside the alphabet.
inline constexpr std::uint8_t kNotInAlphabet = 0xFF;

// The character's value 0..63, or kNotInAlphabet.
std::uint8_t value(char c) noexcept;

// Encodes `groups` groups of three bytes into 4 * groups characters; returns
// the end of what it wrote.
char *encodeGroups(const unsigned char *in, std::size_t groups, char *out) noexcept;

// Encodes the last one or two bytes of a text as four characters, padded
// with '='.
char *encodeLast(const unsigned char *in, std::size_t size, char *out) noexcept;

// Decodes groups of four alphabet characters from [in, end) into `out`, up to
// the first group that has a character outside the alphabet or is cut by
// `end`; returns where it stopped and advances `out` past the bytes written.
const char *decodeGroups(const char *in, const char *end, unsigned char *&out) noexcept;

} // namespace letter::base64
