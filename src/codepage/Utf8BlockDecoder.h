#pragma once

// The fast path of Utf8ToWindows1251: UTF-8 decoded a block of 64 bytes at a
// time. Every character Windows-1251 has is ASCII, two bytes long, or three
// bytes led by 0xE2, so a block of other bytes can hold no text the code page
// can store. A block is classified byte by byte into bit masks and its
// structure checked on the masks in one go; only then are its characters
// looked up, without a branch that depends on their length.
// Whatever the block cannot vouch for (a malformed sequence, a character
// without a code, a code 0, a byte-order mark) makes it decline the whole
// block, which the caller then decodes character by character: faults and
// their offsets come from that one careful path.

#include <cstddef>

namespace codepage::utf8block {

constexpr std::size_t kBlock = 64;
// How many bytes from the start of a block must be readable: a character
// starting in its last byte is looked at with the two bytes after it.
constexpr std::size_t kReach = kBlock + 2;

struct Step {
    std::size_t read;    // 0: declined, nothing written that counts
    std::size_t written; // codes stored at `out`
};

// Decodes block after block while the `size` bytes at `in` leave kReach
// bytes for the next one, up to the first block declined: in each, the
// whole characters among its kBlock bytes, a character cut by its end left
// for the next. `in` must be at the start of a character; `out` needs room
// for `size` codes (a block writes at most kBlock).
Step decodeBlocks(const unsigned char *in, std::size_t size, char *out) noexcept;

} // namespace codepage::utf8block
