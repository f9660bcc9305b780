#include "letter/x86/Base64Vectors.h"

#if KLOVERIN_X86_KERNELS

#include "letter/x86/VectorLoops.h"

#include <immintrin.h>

#include <array>
#include <cstdint>

// The steps are those of W. Muła and D. Lemire, "Base64 encoding and
// decoding at almost the speed of a memory copy" (Software: Practice and
// Experience, 2019): with VBMI's byte permutes a 64-entry table turns 6-bit
// values into characters in one instruction, and a 128-entry one turns
// characters back.

#define KLOVERIN_AVX512 __attribute__((target("avx512f,avx512bw,avx512vbmi")))

namespace letter::base64::avx512vbmi {

namespace {

// Permutes, shifts and extracts are written in their zero-masked forms with
// every byte kept: GCC 12's plain forms start from an undefined value that
// its own warnings take for an uninitialised one.
constexpr std::uint64_t kEveryByte = ~std::uint64_t{0};

// For each group g, its three bytes as b1 b0 b2 b1 in the 32-bit word g, so
// that one multishift takes all four 6-bit fields from it.
constexpr std::array<std::uint8_t, 64> makeSpread()
{
    std::array<std::uint8_t, 64> spread{};
    for (std::size_t g = 0; g < 16; ++g) {
        spread[4 * g] = static_cast<std::uint8_t>(3 * g + 1);
        spread[4 * g + 1] = static_cast<std::uint8_t>(3 * g);
        spread[4 * g + 2] = static_cast<std::uint8_t>(3 * g + 2);
        spread[4 * g + 3] = static_cast<std::uint8_t>(3 * g + 1);
    }
    return spread;
}
constexpr auto kSpread = makeSpread();

// The value of each of the first 128 codes: 0..63, or 0x80 outside the
// alphabet.
constexpr std::array<std::uint8_t, 128> makeValues()
{
    std::array<std::uint8_t, 128> values{};
    values.fill(0x80);
    for (std::uint8_t v = 0; v < 64; ++v)
        values[static_cast<unsigned char>(kAlphabet[v])] = v;
    return values;
}
constexpr auto kValues = makeValues();

// The three bytes of group g, high to low, from its 32-bit word after the
// multiply-adds have put them there low to high.
constexpr std::array<std::uint8_t, 64> makePack()
{
    std::array<std::uint8_t, 64> pack{};
    for (std::size_t g = 0; g < 16; ++g)
        for (std::size_t j = 0; j < 3; ++j)
            pack[3 * g + j] = static_cast<std::uint8_t>(4 * g + 2 - j);
    return pack;
}
constexpr auto kPack = makePack();

KLOVERIN_AVX512 inline __m512i load(const void *table) noexcept
{
    return _mm512_loadu_si512(table);
}

struct Block {
    static constexpr std::size_t kBytes = 48;
    static constexpr std::size_t kCharacters = 64;

    KLOVERIN_AVX512 static void encode(const unsigned char *in, char *out) noexcept
    {
        // 32 and 16 bytes, no byte past the 48: masked loads and stores are
        // slow on some processors that have AVX-512.
        const __m512i bytes = _mm512_inserti32x4(
            _mm512_castsi256_si512(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(in))),
            _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + 32)), 2);
        const __m512i spread = _mm512_maskz_permutexvar_epi8(kEveryByte, load(kSpread.data()), bytes);
        // From each word b1 b0 b2 b1 the fields at bits 10, 4, 22 and 16 (and
        // 32 more in the second word of each 64 bits): the four values.
        const __m512i values = _mm512_maskz_multishift_epi64_epi8(kEveryByte, _mm512_set1_epi64(0x3036242A1016040A), spread);
        _mm512_storeu_si512(out, _mm512_maskz_permutexvar_epi8(kEveryByte, values, load(kAlphabet)));
    }

    KLOVERIN_AVX512 static std::uint64_t decode(const char *in, unsigned char *out) noexcept
    {
        const __m512i characters = _mm512_loadu_si512(in);
        const __m512i values = _mm512_permutex2var_epi8(load(kValues.data()), characters, load(kValues.data() + 64));
        // Outside: a value marked so, or a code from 0x80 (which the table
        // does not look at).
        const __mmask64 outside = _mm512_movepi8_mask(_mm512_or_si512(values, characters));
        const __m512i pairs = _mm512_maddubs_epi16(values, _mm512_set1_epi32(0x01400140));
        const __m512i groups = _mm512_madd_epi16(pairs, _mm512_set1_epi32(0x00011000));
        const __m512i bytes = _mm512_maskz_permutexvar_epi8(kEveryByte, load(kPack.data()), groups);
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(out), _mm512_maskz_extracti64x4_epi64(0xF, bytes, 0));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + 32), _mm512_maskz_extracti32x4_epi32(0xF, bytes, 2));
        return outside;
    }
};

} // namespace

bool usable() noexcept
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
        __builtin_cpu_supports("avx512vbmi");
}

KLOVERIN_AVX512 char *encodeLines(const unsigned char *in, std::size_t lines, std::size_t groupsPerLine,
                                  std::string_view lineEnd, char *out) noexcept
{
    return vector::encodeLines<Block>(in, lines, groupsPerLine, lineEnd, out);
}

KLOVERIN_AVX512 DecodedLines decodeLines(const char *in, const char *end, unsigned char *&out, char notFirst) noexcept
{
    return vector::decodeLines<Block>(in, end, out, notFirst);
}

} // namespace letter::base64::avx512vbmi

#endif
