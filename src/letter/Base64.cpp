#include "letter/Base64.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace letter::base64 {

namespace {

// Two characters for every 12 bits: one lookup per half group.
constexpr std::array<char, 2 * 4096> makePairTable()
{
    std::array<char, 2 * 4096> table{};
    for (std::size_t bits = 0; bits < 4096; ++bits) {
        table[2 * bits] = kAlphabet[bits >> 6];
        table[2 * bits + 1] = kAlphabet[bits & 63];
    }
    return table;
}
constexpr auto kPairs = makePairTable();

constexpr std::array<std::uint8_t, 256> makeValueTable()
{
    std::array<std::uint8_t, 256> table{};
    table.fill(kNotInAlphabet);
    for (std::uint8_t v = 0; v < 64; ++v)
        table[static_cast<unsigned char>(kAlphabet[v])] = v;
    return table;
}
constexpr auto kValues = makeValueTable();

// The value of a character at position `position` of a group, already
// shifted to its place in the 24 bits; a character outside the alphabet
// sets bits above them, so one OR of the four tells whether the group is
// whole.
constexpr std::uint32_t kOutside = 0xFF000000u;
constexpr std::array<std::uint32_t, 256> makeShiftedTable(int position)
{
    std::array<std::uint32_t, 256> table{};
    for (std::size_t c = 0; c < 256; ++c)
        table[c] = kValues[c] == kNotInAlphabet ? kOutside : std::uint32_t{kValues[c]} << (18 - 6 * position);
    return table;
}
constexpr std::array<std::uint32_t, 256> kShifted[4] = {makeShiftedTable(0), makeShiftedTable(1),
                                                         makeShiftedTable(2), makeShiftedTable(3)};

} // namespace

std::uint8_t value(char c) noexcept
{
    return kValues[static_cast<unsigned char>(c)];
}

char *encodeGroups(const unsigned char *in, std::size_t groups, char *out) noexcept
{
    for (std::size_t i = 0; i < groups; ++i, in += 3, out += 4) {
        const std::uint32_t bits = std::uint32_t{in[0]} << 16 | std::uint32_t{in[1]} << 8 | in[2];
        std::memcpy(out, &kPairs[2 * (bits >> 12)], 2);
        std::memcpy(out + 2, &kPairs[2 * (bits & 0xFFF)], 2);
    }
    return out;
}

char *encodeLines(const unsigned char *in, std::size_t lines, std::size_t groupsPerLine, std::string_view lineEnd,
                  char *out) noexcept
{
    for (std::size_t line = 0; line < lines; ++line, in += 3 * groupsPerLine) {
        out = encodeGroups(in, groupsPerLine, out);
        out = std::copy(lineEnd.begin(), lineEnd.end(), out);
    }
    return out;
}

char *encodeLast(const unsigned char *in, std::size_t size, char *out) noexcept
{
    const std::uint32_t bits = std::uint32_t{in[0]} << 16 | (size > 1 ? std::uint32_t{in[1]} << 8 : 0);
    out[0] = kAlphabet[bits >> 18];
    out[1] = kAlphabet[(bits >> 12) & 63];
    out[2] = size > 1 ? kAlphabet[(bits >> 6) & 63] : kPadding;
    out[3] = kPadding;
    return out + 4;
}

namespace {

// Whole groups up to the first that is not, such as one with a line break.
const char *decodeGroups(const char *in, const char *end, unsigned char *&out) noexcept
{
    unsigned char *o = out;
    while (end - in >= 4) {
        const std::uint32_t bits = kShifted[0][static_cast<unsigned char>(in[0])]
            | kShifted[1][static_cast<unsigned char>(in[1])] | kShifted[2][static_cast<unsigned char>(in[2])]
            | kShifted[3][static_cast<unsigned char>(in[3])];
        if (bits & kOutside)
            break;
        o[0] = static_cast<unsigned char>(bits >> 16);
        o[1] = static_cast<unsigned char>(bits >> 8);
        o[2] = static_cast<unsigned char>(bits);
        in += 4;
        o += 3;
    }
    out = o;
    return in;
}

// The length of the line break at `p` that decodeLines passes over; 0 where
// there is none.
std::size_t lineBreakBetweenGroups(const char *p, const char *end, char notFirst) noexcept
{
    const std::size_t length = end - p >= 2 && p[0] == '\n' ? 1 : end - p >= 3 && p[0] == '\r' && p[1] == '\n' ? 2 : 0;
    if (length == 0)
        return 0;
    const char next = p[length];
    return next != notFirst && kValues[static_cast<unsigned char>(next)] != kNotInAlphabet ? length : 0;
}

} // namespace

DecodedLines decodeLines(const char *in, const char *end, unsigned char *&out, char notFirst) noexcept
{
    DecodedLines lines{in};
    for (;;) {
        lines.stop = decodeGroups(lines.stop, end, out);
        const std::size_t lineBreak = lineBreakBetweenGroups(lines.stop, end, notFirst);
        if (lineBreak == 0)
            return lines;
        lines.stop += lineBreak;
        ++lines.lineBreaks;
        lines.lastLineStart = lines.stop;
    }
}

} // namespace letter::base64
