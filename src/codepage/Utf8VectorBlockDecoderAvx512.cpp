#include "Utf8VectorBlockDecoder.h"

#include "Utf8BlockShape.h"
#include "Windows1251.h"

#include <bit>
#include <cstdint>

// As for the narrower vectors: GCC only, for clang refuses wide vector
// arguments in functions not built for them.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#include <immintrin.h>
#define KLOVERIN_UTF8_AVX512 1
#define KLOVERIN_TARGET_AVX512 __attribute__((target("avx512f,avx512bw,avx512vbmi,avx512vbmi2,popcnt")))
#endif

namespace codepage {

#ifdef KLOVERIN_UTF8_AVX512
namespace {

using utf8block::shapeOf;

// With 64-byte vectors a block is one register, and a byte permutation over
// two registers looks up any of 128 codes at once. Every character of the
// code page beyond ASCII falls into one of three such ranges, each addressed
// by one bit of the lead (or the middle byte) and the low six bits of the
// last byte:
//   U+0400..U+047F: leads 0xD0 and 0xD1 (А..я, Ё, ё and the other letters);
//   U+0080..U+00BF and U+0480..U+04BF: leads 0xC2 and 0xD2;
//   U+2000..U+203F and U+2100..U+213F: 0xE2 0x80 and 0xE2 0x84;
// leaving only € (0xE2 0x82 0xAC) to a comparison of its own.
struct Ranges {
    alignas(64) unsigned char cyrillic[128];
    alignas(64) unsigned char latinAndUkrainian[128];
    alignas(64) unsigned char punctuation[128];

    Ranges()
    {
        const unsigned char *codes = codesOfBasicPlane();
        for (unsigned i = 0; i < 64; ++i) {
            cyrillic[i] = codes[0x400 + i];
            cyrillic[64 + i] = codes[0x440 + i];
            latinAndUkrainian[i] = codes[0x80 + i];
            latinAndUkrainian[64 + i] = codes[0x480 + i];
            punctuation[i] = codes[0x2000 + i];
            punctuation[64 + i] = codes[0x2100 + i];
        }
    }
};

const Ranges &ranges() noexcept
{
    static const Ranges table;
    return table;
}

// Every function passing 64-byte vectors is inlined into one built for
// AVX-512, so the calling convention GCC warns about is never used.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"

KLOVERIN_TARGET_AVX512 inline __mmask64 is(__m512i bytes, unsigned value) noexcept
{
    return _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8(static_cast<char>(value)));
}

// The tables are loaded here rather than held in vector variables by the
// caller: a sanitizer's stack frames need not keep such variables aligned.
KLOVERIN_TARGET_AVX512 inline Utf8BlockDecoder::Step decodeBlock(const Ranges &r, const unsigned char *in,
                                                                  char *out) noexcept
{
    constexpr std::size_t kBlock = Utf8BlockDecoder::kBlock;
    const __m512i b0 = _mm512_loadu_si512(in);
    const __mmask64 high = _mm512_movepi8_mask(b0);
    if (high == 0) {
        _mm512_storeu_si512(out, b0);
        return {kBlock, kBlock};
    }
    const __m512i b1 = _mm512_loadu_si512(in + 1);
    const __m512i b2 = _mm512_loadu_si512(in + 2);

    const __mmask64 continuation = _mm512_cmplt_epu8_mask(b0, _mm512_set1_epi8(static_cast<char>(0xC0))) & high;
    const __mmask64 leadC2toDF = _mm512_cmpge_epu8_mask(b0, _mm512_set1_epi8(static_cast<char>(0xC2))) &
        _mm512_cmplt_epu8_mask(b0, _mm512_set1_epi8(static_cast<char>(0xE0)));
    const __mmask64 leadE2 = _mm512_cmpeq_epi8_mask(b0, _mm512_set1_epi8(static_cast<char>(0xE2)));
    const utf8block::Shape shape = shapeOf(continuation, leadC2toDF, leadE2);
    if (shape.read == 0)
        return {0, 0};

    const __m512i low1 = _mm512_and_si512(b1, _mm512_set1_epi8(0x3F));
    const __m512i low2 = _mm512_and_si512(b2, _mm512_set1_epi8(0x3F));
    const __m512i sixtyFour = _mm512_set1_epi8(0x40);
    const __mmask64 leadD0 = is(b0, 0xD0);
    const __mmask64 leadD1 = is(b0, 0xD1);
    const __mmask64 leadC2 = is(b0, 0xC2);
    const __mmask64 leadD2 = is(b0, 0xD2);
    const __mmask64 middle80 = is(b1, 0x80);
    const __mmask64 middle84 = is(b1, 0x84);

    // The permutation reads the low seven bits of each index: the range's
    // half in bit 6, the last byte's payload below it.
    const __m512i cyrillic =
        _mm512_permutex2var_epi8(_mm512_load_si512(r.cyrillic), _mm512_mask_add_epi8(low1, leadD1, low1, sixtyFour),
                                 _mm512_load_si512(r.cyrillic + 64));
    const __m512i latin = _mm512_permutex2var_epi8(_mm512_load_si512(r.latinAndUkrainian),
                                                   _mm512_mask_add_epi8(low1, leadD2, low1, sixtyFour),
                                                   _mm512_load_si512(r.latinAndUkrainian + 64));
    const __m512i punctuation = _mm512_permutex2var_epi8(_mm512_load_si512(r.punctuation),
                                                         _mm512_mask_add_epi8(low2, middle84, low2, sixtyFour),
                                                         _mm512_load_si512(r.punctuation + 64));

    __m512i codes = _mm512_maskz_mov_epi8(~high, b0);
    codes = _mm512_mask_mov_epi8(codes, leadD0 | leadD1, cyrillic);
    codes = _mm512_mask_mov_epi8(codes, leadC2 | leadD2, latin);
    codes = _mm512_mask_mov_epi8(codes, leadE2 & (middle80 | middle84), punctuation);
    codes = _mm512_mask_mov_epi8(codes, leadE2 & is(b1, 0x82) & is(b2, 0xAC),
                                 _mm512_set1_epi8(static_cast<char>(0x88)));

    // A character left without a code here (another lead, a character the
    // code page lacks, U+0000) sends the block to the careful path.
    const __mmask64 starts = shape.starts;
    if (_mm512_testn_epi8_mask(codes, codes) & starts)
        return {0, 0};
    // The block's room in `out` takes all 64 bytes stored, as for a copy.
    _mm512_storeu_si512(out, _mm512_maskz_compress_epi8(starts, codes));
    return {shape.read, static_cast<std::size_t>(std::popcount(starts))};
}

KLOVERIN_TARGET_AVX512 Utf8BlockDecoder::Step decodeAvx512(const unsigned char *in, std::size_t size,
                                                            char *out) noexcept
{
    const Ranges &r = ranges();
    return utf8block::blocksOf(in, size, out,
                               [&r](const unsigned char *block, char *codes) KLOVERIN_TARGET_AVX512 {
                                   return decodeBlock(r, block, codes);
                               });
}

#pragma GCC diagnostic pop

} // namespace

Utf8VectorBlockDecoder::Decode Utf8VectorBlockDecoder::avx512() noexcept
{
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
        __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512vbmi2") &&
        __builtin_cpu_supports("popcnt"))
        return decodeAvx512;
    return nullptr;
}

#else

Utf8VectorBlockDecoder::Decode Utf8VectorBlockDecoder::avx512() noexcept
{
    return nullptr;
}

#endif

} // namespace codepage
