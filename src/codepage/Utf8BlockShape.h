#pragma once

// What the implementations of Utf8BlockDecoder share: the check of a block's
// structure on its bit masks, and the character at one position for the
// codes that are looked up.

#include "Utf8BlockDecoder.h"

#include <cstddef>
#include <cstdint>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

namespace codepage::utf8block {

// The character a sequence at `p` encodes, were it ASCII, two bytes long or
// led by 0xE2.
inline std::uint16_t characterAt(const unsigned char *p) noexcept
{
    const unsigned b1 = p[1] & 0x3Fu;
    if (p[0] < 0x80)
        return p[0];
    if (p[0] == 0xE2)
        return static_cast<std::uint16_t>(0x2000u | (b1 << 6) | (p[2] & 0x3Fu));
    return static_cast<std::uint16_t>(((p[0] & 0x1Fu) << 6) | b1);
}

// Where the characters of a block start, and how many of its bytes they take
// up (0: the block is not well formed).
struct Shape {
    std::uint64_t starts;
    std::size_t read;
};

// Each lead claims the bytes after it; the block is well formed exactly when
// the claimed bytes are the continuation bytes, for then no lead is claimed
// by another and no continuation byte stands alone. Claims past the block's
// end fall off the masks.
inline Shape shapeOf(std::uint64_t continuation, std::uint64_t leadC2toDF, std::uint64_t leadE2) noexcept
{
    constexpr std::size_t kBlock = Utf8BlockDecoder::kBlock;
    static_assert(kBlock == 64, "one bit of a 64-bit mask per byte");
    const std::uint64_t claimed = (leadC2toDF << 1) | (leadE2 << 1) | (leadE2 << 2);
    if (claimed != continuation)
        return {0, 0};
    std::size_t read = kBlock;
    if (((leadC2toDF | leadE2) >> 63) != 0)
        read = kBlock - 1;
    else if (((leadE2 >> 62) & 1) != 0)
        read = kBlock - 2;
    return {~continuation & (~std::uint64_t(0) >> (kBlock - read)), read};
}

// Block after block while `size` leaves the bytes a block may look at, up
// to the first block declined: one call per run of text, inside which the
// constants of `decodeBlock` stay in registers.
template <class DecodeBlock>
[[gnu::always_inline]] inline Utf8BlockDecoder::Step blocksOf(const unsigned char *in, std::size_t size, char *out,
                                                              DecodeBlock decodeBlock) noexcept
{
    Utf8BlockDecoder::Step total{0, 0};
    while (size - total.read >= Utf8BlockDecoder::kReach) {
        const Utf8BlockDecoder::Step step = decodeBlock(in + total.read, out + total.written);
        if (step.read == 0)
            break;
        total.read += step.read;
        total.written += step.written;
    }
    return total;
}

#if defined(__SSE2__) || defined(_M_X64)
inline std::uint64_t maskOf(__m128i lanes) noexcept
{
    return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(lanes)));
}
#endif

} // namespace codepage::utf8block
