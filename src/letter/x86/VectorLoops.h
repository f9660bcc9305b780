#pragma once

// The loops of the vector Base64 versions, written once for all of them: each
// version's file gives a Block type with one step in its instructions and
// calls these from functions compiled for them. The loops are always
// inlined into those functions, so the steps are inlined into the loops;
// compiled on their own they would be for the baseline processor.
//
// A Block has
//   kBytes, kCharacters                 bytes and characters of one step
//   encode(const unsigned char *in, char *out)
//       kBytes bytes to kCharacters characters;
//   std::uint64_t decode(const char *in, unsigned char *out)
//       kCharacters characters to kBytes bytes, written whatever the
//       characters; returns the mask of those outside the alphabet (bit i
//       for character i).

#include "../Base64.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace letter::base64::vector {

template <class Block>
[[gnu::always_inline]] inline char *encodeGroups(const unsigned char *in, std::size_t groups, char *out) noexcept
{
    constexpr std::size_t kBlockGroups = Block::kBytes / 3;
    if (groups < kBlockGroups)
        return base64::encodeGroups(in, groups, out);
    // Whole steps, and one more over the last groups that may overlap the
    // one before: the characters there come out the same.
    const std::size_t last = groups - kBlockGroups;
    for (std::size_t group = 0;; group += kBlockGroups) {
        const std::size_t at = group < last ? group : last;
        Block::encode(in + 3 * at, out + 4 * at);
        if (at == last)
            break;
    }
    return out + 4 * groups;
}

template <class Block>
[[gnu::always_inline]] inline char *encodeLines(const unsigned char *in, std::size_t lines, std::size_t groupsPerLine,
                                                std::string_view lineEnd, char *out) noexcept
{
    for (std::size_t line = 0; line < lines; ++line, in += 3 * groupsPerLine) {
        out = encodeGroups<Block>(in, groupsPerLine, out);
        for (const char c : lineEnd)
            *out++ = c;
    }
    return out;
}

// Decodes a whole line of `width` characters (a multiple of 4, at least a
// step's) if every one of them is in the alphabet: whole steps and a last
// one over the line's end, which may overlap the one before.
template <class Block>
[[gnu::always_inline]] inline bool decodeWholeLine(const char *in, std::size_t width, unsigned char *out) noexcept
{
    std::uint64_t outside = 0;
    const std::size_t last = width - Block::kCharacters;
    for (std::size_t at = 0;; at += Block::kCharacters) {
        const std::size_t from = at < last ? at : last;
        outside |= Block::decode(in + from, out + from / 4 * 3);
        if (from == last)
            break;
    }
    return outside == 0;
}

// As base64::decodeLines, up to where fewer than a step's characters are
// left.
template <class Block>
[[gnu::always_inline]] inline DecodedLines decodeLines(const char *in, const char *end, unsigned char *&out,
                                                       char notFirst) noexcept
{
    DecodedLines lines{in};
    unsigned char *o = out;
    const char *lineStart = in;
    // The width of the last line passed whole. Where the next line has the
    // same, as a letter's lines do, it is taken in one go: where its line
    // break lies does not wait for the steps to be decoded.
    std::size_t width = 0;
    for (;;) {
        while (width != 0 && static_cast<std::size_t>(end - in) > width) {
            const std::size_t lineBreak = lineBreakBetweenGroups(in + width, end, notFirst);
            if (lineBreak == 0 || !decodeWholeLine<Block>(in, width, o))
                break;
            in += width + lineBreak;
            o += width / 4 * 3;
            ++lines.lineBreaks;
            lines.lastLineStart = lineStart = in;
        }
        // Step by step up to a character outside the alphabet; the groups
        // before it are good.
        std::uint64_t outside = 0;
        while (outside == 0 && static_cast<std::size_t>(end - in) >= Block::kCharacters) {
            outside = Block::decode(in, o);
            const std::size_t good =
                outside == 0 ? Block::kCharacters : static_cast<std::size_t>(__builtin_ctzll(outside)) / 4 * 4;
            in += good;
            o += good / 4 * 3;
        }
        // A line break there may lead to more lines. (Where the character
        // outside the alphabet is inside a group, `in` is at the group's
        // start, which is no line break.)
        const std::size_t lineBreak = lineBreakBetweenGroups(in, end, notFirst);
        if (lineBreak == 0)
            break;
        const auto passed = static_cast<std::size_t>(in - lineStart);
        width = passed >= Block::kCharacters ? passed : 0;
        in += lineBreak;
        ++lines.lineBreaks;
        lines.lastLineStart = lineStart = in;
    }
    out = o;
    lines.stop = in;
    return lines;
}

} // namespace letter::base64::vector
