#include "codepage/Utf8BlockDecoder.h"

#include "codepage/Windows1251.h"

#include <bit>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#define KLOVERIN_UTF8_SSE2 1
#endif

namespace codepage::utf8block {
namespace {

static_assert(kBlock == 64, "one bit of a 64-bit mask per byte");

// One bit per byte of the block, bit i for in[i].
struct ByteClasses {
    std::uint64_t high;    // 0x80..0xFF
    std::uint64_t fromC0;  // 0xC0..0xFF: leads and bytes UTF-8 never has
    std::uint64_t fromC2;  // 0xC2..0xFF
    std::uint64_t fromE0;  // 0xE0..0xFF
    std::uint64_t leadE2;  // 0xE2
};

// characters() gives, for every byte of the block, the character a sequence
// starting there would encode, were it ASCII, two bytes long or led by 0xE2,
// whatever the bytes are: which it is, and whether it is well formed, the
// block's masks tell. Computing them for all bytes at once means no branch
// depends on the lengths, which alternate at random in Russian text.

#ifdef KLOVERIN_UTF8_SSE2

std::uint64_t maskOf(__m128i lanes) noexcept
{
    return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(lanes)));
}

// SSE2 compares signed bytes only: a byte at or above 0xC0 is, as a signed
// value, above 0xBF (-65), and so is every ASCII byte, which `high` removes.
[[gnu::always_inline]] inline ByteClasses classify(const unsigned char *in) noexcept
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

// Eight of those characters, from the bytes at i, i + 1 and i + 2 (b1 and
// b2 already without their top two bits) widened to 16 bits.
__m128i charactersFrom(__m128i b0, __m128i b1, __m128i b2) noexcept
{
    const __m128i two = _mm_or_si128(_mm_slli_epi16(_mm_and_si128(b0, _mm_set1_epi16(0x1F)), 6), b1);
    const __m128i three = _mm_or_si128(_mm_set1_epi16(0x2000), _mm_or_si128(_mm_slli_epi16(b1, 6), b2));
    const __m128i isAscii = _mm_cmplt_epi16(b0, _mm_set1_epi16(0x80));
    const __m128i isThree = _mm_cmpeq_epi16(b0, _mm_set1_epi16(0xE2));
    const __m128i lead = _mm_or_si128(_mm_andnot_si128(isThree, two), _mm_and_si128(isThree, three));
    return _mm_or_si128(_mm_and_si128(isAscii, b0), _mm_andnot_si128(isAscii, lead));
}

void characters(const unsigned char *in, std::uint16_t *out) noexcept
{
    const __m128i low6 = _mm_set1_epi8(0x3F);
    const __m128i zero = _mm_setzero_si128();
    for (int part = 0; part < 4; ++part) {
        const unsigned char *at = in + 16 * part;
        const __m128i b0 = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
        const __m128i b1 = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i *>(at + 1)), low6);
        const __m128i b2 = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i *>(at + 2)), low6);
        auto *target = reinterpret_cast<__m128i *>(out + 16 * part);
        _mm_storeu_si128(target, charactersFrom(_mm_unpacklo_epi8(b0, zero), _mm_unpacklo_epi8(b1, zero),
                                                _mm_unpacklo_epi8(b2, zero)));
        _mm_storeu_si128(target + 1, charactersFrom(_mm_unpackhi_epi8(b0, zero), _mm_unpackhi_epi8(b1, zero),
                                                    _mm_unpackhi_epi8(b2, zero)));
    }
}

#else

// The character a sequence at `p` encodes, were it ASCII, two bytes long or
// led by 0xE2.
std::uint16_t characterAt(const unsigned char *p) noexcept
{
    const unsigned b1 = p[1] & 0x3Fu;
    if (p[0] < 0x80)
        return p[0];
    if (p[0] == 0xE2)
        return static_cast<std::uint16_t>(0x2000u | (b1 << 6) | (p[2] & 0x3Fu));
    return static_cast<std::uint16_t>(((p[0] & 0x1Fu) << 6) | b1);
}

ByteClasses classify(const unsigned char *in) noexcept
{
    ByteClasses c{};
    for (unsigned i = 0; i < kBlock; ++i) {
        const std::uint64_t bit = std::uint64_t(1) << i;
        c.high |= in[i] >= 0x80 ? bit : 0;
        c.fromC0 |= in[i] >= 0xC0 ? bit : 0;
        c.fromC2 |= in[i] >= 0xC2 ? bit : 0;
        c.fromE0 |= in[i] >= 0xE0 ? bit : 0;
        c.leadE2 |= in[i] == 0xE2 ? bit : 0;
    }
    return c;
}

void characters(const unsigned char *in, std::uint16_t *out) noexcept
{
    for (unsigned i = 0; i < kBlock; ++i)
        out[i] = characterAt(in + i);
}

#endif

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
Shape shapeOf(std::uint64_t continuation, std::uint64_t leadC2toDF, std::uint64_t leadE2) noexcept
{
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

// The codes of the characters starting at the bits of `starts` stored at
// `out`, one by one; SIZE_MAX when one of them is 0 (no code, or U+0000).
std::size_t codesOneByOne(const unsigned char *in, std::uint64_t starts, char *out) noexcept
{
    alignas(16) std::uint16_t character[kBlock];
    characters(in, character);
    const unsigned char *table = codesOfBasicPlane();
    char *o = out;
    // A code 0 shows as a borrow past the low eight bits.
    std::uint32_t borrows = 0;
    while (starts != 0) {
        const auto i = static_cast<unsigned>(std::countr_zero(starts));
        starts &= starts - 1;
        const std::uint32_t code = table[character[i]];
        borrows |= code - 1;
        *o++ = static_cast<char>(code);
    }
    if (borrows > 0xFF)
        return SIZE_MAX;
    return std::size_t(o - out);
}

Step decodeBlock(const unsigned char *in, char *out) noexcept
{
    const ByteClasses c = classify(in);
    if (c.high == 0) {
        std::memcpy(out, in, kBlock);
        return {kBlock, kBlock};
    }
    const std::uint64_t leadC2toDF = c.fromC2 & ~c.fromE0;
    if ((c.fromC0 & ~leadC2toDF & ~c.leadE2) != 0)
        return {0, 0};
    const Shape shape = shapeOf(c.high & ~c.fromC0, leadC2toDF, c.leadE2);
    if (shape.read == 0)
        return {0, 0};
    const std::size_t written = codesOneByOne(in, shape.starts, out);
    if (written == SIZE_MAX)
        return {0, 0};
    return {shape.read, written};
}

} // namespace

Step decodeBlocks(const unsigned char *in, std::size_t size, char *out) noexcept
{
    Step total{0, 0};
    while (size - total.read >= kReach) {
        const Step step = decodeBlock(in + total.read, out + total.written);
        if (step.read == 0)
            break;
        total.read += step.read;
        total.written += step.written;
    }
    return total;
}

} // namespace codepage::utf8block
