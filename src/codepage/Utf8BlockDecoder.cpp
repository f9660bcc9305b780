#include "Utf8BlockDecoder.h"

#include "Windows1251.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define KLOVERIN_UTF8_SSE2 1
#endif

namespace codepage {
namespace {

struct CodeTable {
    std::array<unsigned char, 0x10000> codes{};
    CodeTable()
    {
        for (char32_t c = 1; c < 0x10000; ++c)
            codes[c] = fromUnicode(c).value_or(0);
    }
};

// One bit per byte of the block, bit i for in[i].
struct ByteClasses {
    std::uint64_t high;    // 0x80..0xFF
    std::uint64_t fromC0;  // 0xC0..0xFF: leads and bytes UTF-8 never has
    std::uint64_t fromC2;  // 0xC2..0xFF
    std::uint64_t fromE0;  // 0xE0..0xFF
    std::uint64_t leadE2;  // 0xE2
};

#ifdef KLOVERIN_UTF8_SSE2

std::uint64_t maskOf(__m128i lanes) noexcept
{
    return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(lanes)));
}

// SSE2 compares signed bytes only: a byte at or above 0xC0 is, as a signed
// value, above 0xBF (-65), and so is every ASCII byte, which `high` removes.
ByteClasses classify(const unsigned char *in) noexcept
{
    const __m128i belowC0 = _mm_set1_epi8(static_cast<char>(0xBF));
    const __m128i belowC2 = _mm_set1_epi8(static_cast<char>(0xC1));
    const __m128i belowE0 = _mm_set1_epi8(static_cast<char>(0xDF));
    const __m128i e2 = _mm_set1_epi8(static_cast<char>(0xE2));
    ByteClasses c{};
    for (int part = 0; part < 4; ++part) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + 16 * part));
        const int shift = 16 * part;
        c.high |= maskOf(x) << shift;
        c.fromC0 |= maskOf(_mm_cmpgt_epi8(x, belowC0)) << shift;
        c.fromC2 |= maskOf(_mm_cmpgt_epi8(x, belowC2)) << shift;
        c.fromE0 |= maskOf(_mm_cmpgt_epi8(x, belowE0)) << shift;
        c.leadE2 |= maskOf(_mm_cmpeq_epi8(x, e2)) << shift;
    }
    c.fromC0 &= c.high;
    c.fromC2 &= c.high;
    c.fromE0 &= c.high;
    return c;
}

#else

ByteClasses classify(const unsigned char *in) noexcept
{
    ByteClasses c{};
    for (unsigned i = 0; i < Utf8BlockDecoder::kBlock; ++i) {
        const std::uint64_t bit = std::uint64_t(1) << i;
        c.high |= in[i] >= 0x80 ? bit : 0;
        c.fromC0 |= in[i] >= 0xC0 ? bit : 0;
        c.fromC2 |= in[i] >= 0xC2 ? bit : 0;
        c.fromE0 |= in[i] >= 0xE0 ? bit : 0;
        c.leadE2 |= in[i] == 0xE2 ? bit : 0;
    }
    return c;
}

#endif

} // namespace

const unsigned char *Utf8BlockDecoder::codes() noexcept
{
    static const CodeTable table;
    return table.codes.data();
}

Utf8BlockDecoder::Step Utf8BlockDecoder::decode(const unsigned char *in, char *out) noexcept
{
    static_assert(kBlock == 64, "one bit of a 64-bit mask per byte");
    const ByteClasses c = classify(in);
    if (c.high == 0) {
        std::memcpy(out, in, kBlock);
        return {kBlock, kBlock};
    }
    const std::uint64_t continuation = c.high & ~c.fromC0;
    const std::uint64_t leadC2toDF = c.fromC2 & ~c.fromE0;
    const std::uint64_t otherLeads = c.fromC0 & ~leadC2toDF & ~c.leadE2;
    // Each lead claims the bytes after it; the block is well formed exactly
    // when the claimed bytes are the continuation bytes, for then no lead is
    // claimed by another and no continuation byte stands alone. Claims past
    // the block's end fall off the masks.
    const std::uint64_t claimed = (leadC2toDF << 1) | (c.leadE2 << 1) | (c.leadE2 << 2);
    if (otherLeads != 0 || claimed != continuation)
        return {0, 0};

    std::size_t read = kBlock;
    if (((leadC2toDF | c.leadE2) >> 63) != 0)
        read = kBlock - 1;
    else if (((c.leadE2 >> 62) & 1) != 0)
        read = kBlock - 2;
    std::uint64_t starts = ~continuation & (~std::uint64_t(0) >> (kBlock - read));

    const unsigned char *table = codes();
    char *o = out;
    unsigned missing = 0;
    while (starts != 0) {
        const int i = std::countr_zero(starts);
        starts &= starts - 1;
        // ASCII and leads alternate at random in Russian text: the length
        // picks the value through masks, as a branch would be mispredicted.
        const std::uint32_t b0 = in[i];
        const std::uint32_t b1 = in[i + 1] & 0x3Fu;
        const std::uint32_t b2 = in[i + 2] & 0x3Fu;
        const std::uint32_t two = ((b0 & 0x1Fu) << 6) | b1;
        const std::uint32_t three = 0x2000u | (b1 << 6) | b2;
        const std::uint32_t isLead = 0u - static_cast<std::uint32_t>((c.high >> i) & 1);
        const std::uint32_t isThree = 0u - static_cast<std::uint32_t>((c.leadE2 >> i) & 1);
        const std::uint32_t character = (b0 & ~isLead) | (((two & ~isThree) | (three & isThree)) & isLead);
        const unsigned char code = table[character];
        missing |= code == 0;
        *o++ = static_cast<char>(code);
    }
    if (missing != 0)
        return {0, 0};
    return {read, std::size_t(o - out)};
}

} // namespace codepage
