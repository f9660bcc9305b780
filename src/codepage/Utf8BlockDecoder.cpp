#include "Utf8BlockDecoder.h"

#include "Utf8BlockShape.h"
#include "Utf8VectorBlockDecoder.h"
#include "Windows1251.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define KLOVERIN_UTF8_SSE2 1
#endif

namespace codepage {
namespace {

using utf8block::characterAt;
using utf8block::Shape;
using utf8block::shapeOf;
#ifdef KLOVERIN_UTF8_SSE2
using utf8block::maskOf;
#endif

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

void characters(const unsigned char *in, std::uint16_t *out) noexcept
{
    for (unsigned i = 0; i < Utf8BlockDecoder::kBlock; ++i)
        out[i] = characterAt(in + i);
}

#endif

// The codes of the characters starting at the bits of `starts` stored at
// `out`, one by one; SIZE_MAX when one of them is 0 (no code, or U+0000).
std::size_t codesOneByOne(const unsigned char *in, std::uint64_t starts, char *out) noexcept
{
    alignas(16) std::uint16_t character[Utf8BlockDecoder::kBlock];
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

Utf8BlockDecoder::Step decodePortableBlock(const unsigned char *in, char *out) noexcept
{
    constexpr std::size_t kBlock = Utf8BlockDecoder::kBlock;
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

using Decode = Utf8VectorBlockDecoder::Decode;

Utf8BlockDecoder::Step decodePortable(const unsigned char *in, std::size_t size, char *out) noexcept
{
    return utf8block::blocksOf(in, size, out, decodePortableBlock);
}

Decode implementationOf(Utf8BlockDecoder::Implementation implementation) noexcept
{
    switch (implementation) {
    case Utf8BlockDecoder::Implementation::Portable:
        return decodePortable;
    case Utf8BlockDecoder::Implementation::Ssse3:
        return Utf8VectorBlockDecoder::ssse3();
    case Utf8BlockDecoder::Implementation::Avx2:
        return Utf8VectorBlockDecoder::avx2();
    case Utf8BlockDecoder::Implementation::Avx512:
        return Utf8VectorBlockDecoder::avx512();
    }
    return nullptr;
}

Decode &chosen() noexcept
{
    static Decode decode = [] {
        for (const auto implementation : {Utf8BlockDecoder::Implementation::Avx512,
                                          Utf8BlockDecoder::Implementation::Avx2,
                                          Utf8BlockDecoder::Implementation::Ssse3})
            if (const Decode fastest = implementationOf(implementation))
                return fastest;
        return decodePortable;
    }();
    return decode;
}

} // namespace

Utf8BlockDecoder::Step Utf8BlockDecoder::decodeBlocks(const unsigned char *in, std::size_t size, char *out) noexcept
{
    return chosen()(in, size, out);
}

bool Utf8BlockDecoder::available(Implementation implementation) noexcept
{
    return implementationOf(implementation) != nullptr;
}

bool Utf8BlockDecoder::use(Implementation implementation) noexcept
{
    const Decode decode = implementationOf(implementation);
    if (decode == nullptr)
        return false;
    chosen() = decode;
    return true;
}

} // namespace codepage
