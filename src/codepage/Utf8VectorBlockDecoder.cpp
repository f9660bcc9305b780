#include "Utf8VectorBlockDecoder.h"

#include "Utf8BlockShape.h"
#include "Windows1251.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

// Clang (the fuzz targets' compiler) refuses to pass 32-byte vectors between
// functions not built for AVX even where every such call is inlined into an
// AVX2 function, as GCC allows; built by clang, the blocks take the portable
// path, which the fuzz targets then exercise.
#if defined(__SSE2__) && defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#include <immintrin.h>
#define KLOVERIN_UTF8_VECTORS 1
#define KLOVERIN_TARGET_SSSE3 __attribute__((target("ssse3,popcnt")))
#define KLOVERIN_TARGET_AVX2 __attribute__((target("avx2,popcnt")))
#endif

namespace codepage {

#ifdef KLOVERIN_UTF8_VECTORS
namespace {

using utf8block::characterAt;
using utf8block::maskOf;
using utf8block::Shape;
using utf8block::shapeOf;


// For every 8-bit mask, the byte shuffle that moves the bytes at its set bits
// to the front, in order.
struct PackTable {
    alignas(16) std::array<std::array<unsigned char, 8>, 256> shuffles{};
    constexpr PackTable()
    {
        for (unsigned mask = 0; mask < 256; ++mask) {
            unsigned n = 0;
            for (unsigned bit = 0; bit < 8; ++bit)
                if ((mask >> bit) & 1)
                    shuffles[mask][n++] = static_cast<unsigned char>(bit);
            for (; n < 8; ++n)
                shuffles[mask][n] = 0x80;
        }
    }
};

constexpr PackTable kPack;

// Sixteen characters in a row whose codes the vector path takes from a table
// by the low four bits of their last byte: the other letters of U+0400..U+045F
// and the most common punctuation, which the table of all characters would
// otherwise give one at a time.
struct Row {
    alignas(16) std::array<unsigned char, 16> codes;
};

struct Rows {
    Row ofC2x9, ofC2xA, ofC2xB, ofD0x8, ofD1x9, ofD2x9, ofE280x9, ofE280xA, ofE280xB;
    Rows()
        : ofC2x9{row(0x90)}, ofC2xA{row(0xA0)}, ofC2xB{row(0xB0)}, ofD0x8{row(0x400)}, ofD1x9{row(0x450)},
          ofD2x9{row(0x490)}, ofE280x9{row(0x2010)}, ofE280xA{row(0x2020)}, ofE280xB{row(0x2030)}
    {
    }
    static Row row(char32_t first)
    {
        Row r{};
        for (unsigned i = 0; i < 16; ++i)
            r.codes[i] = codesOfBasicPlane()[first + i];
        return r;
    }
};

[[gnu::always_inline]] inline const Rows &rows() noexcept
{
    static const Rows table;
    return table;
}

// The same code serves 16- and 32-byte vectors, written with the compiler's
// vector extensions; only the byte shuffle and the mask need intrinsics.
// Every function passing 32-byte vectors is inlined into one built for AVX2,
// so the calling convention GCC warns about is never used.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"
using Bytes16 = signed char __attribute__((vector_size(16)));
using Bytes32 = signed char __attribute__((vector_size(32)));

// Byte sums wrap, which only unsigned elements may do.
template <class Bytes> struct UnsignedOf;
template <> struct UnsignedOf<Bytes16> {
    using Type = unsigned char __attribute__((vector_size(16)));
};
template <> struct UnsignedOf<Bytes32> {
    using Type = unsigned char __attribute__((vector_size(32)));
};


KLOVERIN_TARGET_SSSE3 inline Bytes16 fromRow(const Row &row, Bytes16 lowBits) noexcept
{
    const __m128i codes = _mm_load_si128(reinterpret_cast<const __m128i *>(row.codes.data()));
    return Bytes16(_mm_shuffle_epi8(codes, __m128i(lowBits)));
}

KLOVERIN_TARGET_SSSE3 inline std::uint64_t maskOf(Bytes16 lanes) noexcept
{
    return maskOf(__m128i(lanes));
}

KLOVERIN_TARGET_AVX2 inline Bytes32 fromRow(const Row &row, Bytes32 lowBits) noexcept
{
    const __m256i codes = _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i *>(row.codes.data())));
    return Bytes32(_mm256_shuffle_epi8(codes, __m256i(lowBits)));
}

KLOVERIN_TARGET_AVX2 inline std::uint64_t maskOf(Bytes32 lanes) noexcept
{
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(__m256i(lanes)));
}

// The codes of the characters at `starts`, packed with byte shuffles; those
// at `unknown` looked up one by one.
KLOVERIN_TARGET_SSSE3 inline std::size_t codesPacked(const unsigned char *in, const unsigned char *code,
                                                     std::uint64_t unknown, std::uint64_t starts, char *out) noexcept
{
    char *o = out;
    for (unsigned group = 0; group < Utf8BlockDecoder::kBlock / 8; ++group) {
        const auto mask = static_cast<unsigned>((starts >> (8 * group)) & 0xFF);
        const __m128i eight = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(code + 8 * group));
        const __m128i shuffle = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(kPack.shuffles[mask].data()));
        _mm_storel_epi64(reinterpret_cast<__m128i *>(o), _mm_shuffle_epi8(eight, shuffle));
        o += __builtin_popcount(mask);
    }
    // The looked-up codes go straight to their places in the packed output:
    // writing them into `code` first would make the vector loads above wait
    // for the single bytes stored into it.
    std::uint64_t lookups = unknown & starts;
    const unsigned char *table = codesOfBasicPlane();
    std::uint32_t borrows = 0;
    while (lookups != 0) {
        const auto i = static_cast<unsigned>(std::countr_zero(lookups));
        lookups &= lookups - 1;
        const std::uint32_t looked = table[characterAt(in + i)];
        borrows |= looked - 1;
        const std::uint64_t startsBefore = starts & ((std::uint64_t(1) << i) - 1);
        out[__builtin_popcountll(startsBefore)] = static_cast<char>(looked);
    }
    if (borrows > 0xFF)
        return SIZE_MAX;
    return std::size_t(o - out);
}

// The block classified and its codes computed in one pass over the vectors.
// Most text is ASCII and Russian letters, whose codes are plain arithmetic
// on the bytes, and a few rows of other characters: those are computed for
// all positions at once, from the byte there and the two after it. Positions
// left at 0 (characters outside the rows, and those given code 0, which the
// table of all characters then gives as well) are looked up one by one.
template <class Bytes>
[[gnu::always_inline]] inline Utf8BlockDecoder::Step decodeInVectors(const unsigned char *in, char *out) noexcept
{
    using Byte = signed char;
    using Unsigned = typename UnsignedOf<Bytes>::Type;
    constexpr std::size_t kBlock = Utf8BlockDecoder::kBlock;
    Bytes any{};
    for (std::size_t part = 0; part < kBlock; part += sizeof(Bytes)) {
        Bytes b0;
        std::memcpy(&b0, in + part, sizeof b0);
        any |= b0;
    }
    if (maskOf(Bytes(any < Byte(0))) == 0) {
        std::memcpy(out, in, kBlock);
        return {kBlock, kBlock};
    }

    const Rows &r = rows();
    alignas(32) unsigned char code[kBlock];
    std::uint64_t continuation = 0;
    std::uint64_t leadC2toDF = 0;
    std::uint64_t leadE2 = 0;
    std::uint64_t unknown = 0;
    Bytes otherLeads{};
    for (std::size_t part = 0; part < kBlock; part += sizeof(Bytes)) {
        Bytes b0;
        Bytes b1;
        Bytes b2;
        std::memcpy(&b0, in + part, sizeof b0);
        std::memcpy(&b1, in + part + 1, sizeof b1);
        std::memcpy(&b2, in + part + 2, sizeof b2);
        // As signed values, 0x80..0xBF are below 0xC0 (-64), and leads are
        // from there up to -1.
        const Bytes isE2 = b0 == Byte(0xE2);
        const Bytes isC2toDF = (b0 >= Byte(0xC2)) & (b0 < Byte(0xE0));
        otherLeads |= (b0 >= Byte(0xC0)) & (b0 < Byte(0)) & ~isC2toDF & ~isE2;
        continuation |= maskOf(Bytes(b0 < Byte(0xC0))) << part;
        leadC2toDF |= maskOf(isC2toDF) << part;
        leadE2 |= maskOf(isE2) << part;

        const Bytes low1 = b1 & Byte(0x0F);
        const Bytes low2 = b2 & Byte(0x0F);
        const Bytes high1 = b1 & Byte(0xF0);
        const Bytes high2 = b2 & Byte(0xF0);
        const Bytes x9 = high1 == Byte(0x90);
        const Bytes leadC2 = b0 == Byte(0xC2);
        const Bytes leadD0 = b0 == Byte(0xD0);
        const Bytes leadD1 = b0 == Byte(0xD1);
        const Bytes leadE280 = isE2 & (b1 == Byte(0x80));
        // After 0xD0, 0x90..0xBF is А..п; after 0xD1, 0x80..0x8F is р..я.
        const Bytes upperHalf = b1 > Byte(0x8F);
        Bytes codes = (b0 >= Byte(0)) & b0;
        codes |= leadD0 & upperHalf & Bytes(Unsigned(b1) + 0x30);
        codes |= leadD1 & ~upperHalf & Bytes(Unsigned(b1) + 0x70);
        codes |= leadC2 & x9 & fromRow(r.ofC2x9, low1);
        codes |= leadC2 & (high1 == Byte(0xA0)) & fromRow(r.ofC2xA, low1);
        codes |= leadC2 & (high1 == Byte(0xB0)) & fromRow(r.ofC2xB, low1);
        codes |= leadD0 & ~upperHalf & fromRow(r.ofD0x8, low1);
        codes |= leadD1 & x9 & fromRow(r.ofD1x9, low1);
        codes |= (b0 == Byte(0xD2)) & x9 & fromRow(r.ofD2x9, low1);
        codes |= leadE280 & (high2 == Byte(0x90)) & fromRow(r.ofE280x9, low2);
        codes |= leadE280 & (high2 == Byte(0xA0)) & fromRow(r.ofE280xA, low2);
        codes |= leadE280 & (high2 == Byte(0xB0)) & fromRow(r.ofE280xB, low2);
        // The three characters of the code page outside those rows: €, № and
        // ™, with their codes as constants, which stay in registers.
        codes |= isE2 & (b1 == Byte(0x82)) & (b2 == Byte(0xAC)) & Byte(0x88);
        codes |= isE2 & (b1 == Byte(0x84)) & (b2 == Byte(0x96)) & Byte(0xB9);
        codes |= isE2 & (b1 == Byte(0x84)) & (b2 == Byte(0xA2)) & Byte(0x99);
        std::memcpy(code + part, &codes, sizeof codes);
        unknown |= maskOf(Bytes(codes == Byte(0))) << part;
    }
    if (maskOf(otherLeads) != 0)
        return {0, 0};
    const Shape shape = shapeOf(continuation, leadC2toDF, leadE2);
    if (shape.read == 0)
        return {0, 0};
    const std::size_t written = codesPacked(in, code, unknown, shape.starts, out);
    if (written == SIZE_MAX)
        return {0, 0};
    return {shape.read, written};
}
#pragma GCC diagnostic pop


KLOVERIN_TARGET_SSSE3 Utf8BlockDecoder::Step decodeSsse3(const unsigned char *in, std::size_t size,
                                                          char *out) noexcept
{
    return utf8block::blocksOf(in, size, out, decodeInVectors<Bytes16>);
}

KLOVERIN_TARGET_AVX2 Utf8BlockDecoder::Step decodeAvx2(const unsigned char *in, std::size_t size, char *out) noexcept
{
    return utf8block::blocksOf(in, size, out, decodeInVectors<Bytes32>);
}

} // namespace

Utf8VectorBlockDecoder::Decode Utf8VectorBlockDecoder::ssse3() noexcept
{
    if (__builtin_cpu_supports("ssse3") && __builtin_cpu_supports("popcnt"))
        return decodeSsse3;
    return nullptr;
}

Utf8VectorBlockDecoder::Decode Utf8VectorBlockDecoder::avx2() noexcept
{
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt"))
        return decodeAvx2;
    return nullptr;
}

#else

Utf8VectorBlockDecoder::Decode Utf8VectorBlockDecoder::ssse3() noexcept
{
    return nullptr;
}

Utf8VectorBlockDecoder::Decode Utf8VectorBlockDecoder::avx2() noexcept
{
    return nullptr;
}

#endif

} // namespace codepage
