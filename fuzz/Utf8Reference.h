#pragma once

// UTF-8 read apart from the code under test, straight from the standard's
// table of well-formed byte sequences (Unicode, table 3-7): each row gives,
// for a range of first bytes, the ranges the bytes after it must fall in.
// Whatever fits no row is malformed, and a malformed stretch is split into
// maximal subparts: the longest start of a row's sequence, or else one byte.

#include <cstddef>
#include <string_view>

namespace fuzzreference {

struct Range {
    unsigned char low;
    unsigned char high;
};

struct Row {
    Range bytes[4];
    std::size_t length;
};

constexpr Row kWellFormed[] = {
    {{{0x00, 0x7F}}, 1},
    {{{0xC2, 0xDF}, {0x80, 0xBF}}, 2},
    {{{0xE0, 0xE0}, {0xA0, 0xBF}, {0x80, 0xBF}}, 3},
    {{{0xE1, 0xEC}, {0x80, 0xBF}, {0x80, 0xBF}}, 3},
    {{{0xED, 0xED}, {0x80, 0x9F}, {0x80, 0xBF}}, 3},
    {{{0xEE, 0xEF}, {0x80, 0xBF}, {0x80, 0xBF}}, 3},
    {{{0xF0, 0xF0}, {0x90, 0xBF}, {0x80, 0xBF}, {0x80, 0xBF}}, 4},
    {{{0xF1, 0xF3}, {0x80, 0xBF}, {0x80, 0xBF}, {0x80, 0xBF}}, 4},
    {{{0xF4, 0xF4}, {0x80, 0x8F}, {0x80, 0xBF}, {0x80, 0xBF}}, 4},
};

struct Piece {
    std::size_t length;  // bytes taken
    bool malformed;
    char32_t character;  // when not malformed
};

// The character or the maximal subpart at the start of `bytes` (not empty).
inline Piece next(std::string_view bytes)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    for (const Row &row : kWellFormed) {
        if (byte(0) < row.bytes[0].low || byte(0) > row.bytes[0].high)
            continue;
        std::size_t fitting = 1;
        while (fitting < row.length && fitting < bytes.size() && byte(fitting) >= row.bytes[fitting].low
               && byte(fitting) <= row.bytes[fitting].high)
            ++fitting;
        if (fitting < row.length)
            return {fitting, true, 0};
        // The value bits: all of an ASCII byte, the lead's below its length
        // marker, six of each continuation byte.
        char32_t value = row.length == 1 ? byte(0) : byte(0) & (0xFFu >> (row.length + 1));
        for (std::size_t i = 1; i < row.length; ++i)
            value = (value << 6) | (byte(i) & 0x3Fu);
        return {row.length, false, value};
    }
    return {1, true, 0};
}

} // namespace fuzzreference
