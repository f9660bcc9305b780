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

// The SSSE3 version is compiled beside the portable one with a target
// attribute and chosen at run time, so the program still runs on any x86-64
// processor; GCC and Clang (MinGW included) have both.
#if defined(KLOVERIN_UTF8_SSE2) && defined(__GNUC__) && defined(__x86_64__)
#include <tmmintrin.h>
#define KLOVERIN_UTF8_SSSE3 1
#include <immintrin.h>
#define KLOVERIN_TARGET_SSSE3 __attribute__((target("ssse3,popcnt")))
#define KLOVERIN_TARGET_AVX2 __attribute__((target("avx2,popcnt")))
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
    const unsigned char *table = Utf8BlockDecoder::codes();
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

Utf8BlockDecoder::Step decodePortable(const unsigned char *in, char *out) noexcept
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

#ifdef KLOVERIN_UTF8_SSSE3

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
    unsigned char euro, numero, tradeMark;
    Rows()
        : ofC2x9{row(0x90)}, ofC2xA{row(0xA0)}, ofC2xB{row(0xB0)}, ofD0x8{row(0x400)}, ofD1x9{row(0x450)},
          ofD2x9{row(0x490)}, ofE280x9{row(0x2010)}, ofE280xA{row(0x2020)}, ofE280xB{row(0x2030)},
          euro{Utf8BlockDecoder::codes()[0x20AC]}, numero{Utf8BlockDecoder::codes()[0x2116]},
          tradeMark{Utf8BlockDecoder::codes()[0x2122]}
    {
    }
    static Row row(char32_t first)
    {
        Row r{};
        for (unsigned i = 0; i < 16; ++i)
            r.codes[i] = Utf8BlockDecoder::codes()[first + i];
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
    const unsigned char *table = Utf8BlockDecoder::codes();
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
        codes |= leadD0 & upperHalf & (b1 + Byte(0x30));
        codes |= leadD1 & ~upperHalf & (b1 + Byte(0x70));
        codes |= leadC2 & x9 & fromRow(r.ofC2x9, low1);
        codes |= leadC2 & (high1 == Byte(0xA0)) & fromRow(r.ofC2xA, low1);
        codes |= leadC2 & (high1 == Byte(0xB0)) & fromRow(r.ofC2xB, low1);
        codes |= leadD0 & ~upperHalf & fromRow(r.ofD0x8, low1);
        codes |= leadD1 & x9 & fromRow(r.ofD1x9, low1);
        codes |= (b0 == Byte(0xD2)) & x9 & fromRow(r.ofD2x9, low1);
        codes |= leadE280 & (high2 == Byte(0x90)) & fromRow(r.ofE280x9, low2);
        codes |= leadE280 & (high2 == Byte(0xA0)) & fromRow(r.ofE280xA, low2);
        codes |= leadE280 & (high2 == Byte(0xB0)) & fromRow(r.ofE280xB, low2);
        // The three characters of the code page outside those rows.
        codes |= isE2 & (b1 == Byte(0x82)) & (b2 == Byte(0xAC)) & Byte(r.euro);
        codes |= isE2 & (b1 == Byte(0x84)) & (b2 == Byte(0x96)) & Byte(r.numero);
        codes |= isE2 & (b1 == Byte(0x84)) & (b2 == Byte(0xA2)) & Byte(r.tradeMark);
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


#endif

using Decode = Utf8BlockDecoder::Step (*)(const unsigned char *, char *) noexcept;

#ifdef KLOVERIN_UTF8_SSSE3
KLOVERIN_TARGET_SSSE3 Utf8BlockDecoder::Step decodeSsse3(const unsigned char *in, char *out) noexcept
{
    return decodeInVectors<Bytes16>(in, out);
}

KLOVERIN_TARGET_AVX2 Utf8BlockDecoder::Step decodeAvx2(const unsigned char *in, char *out) noexcept
{
    return decodeInVectors<Bytes32>(in, out);
}
#endif

Decode implementationOf(Utf8BlockDecoder::Implementation implementation) noexcept
{
#ifdef KLOVERIN_UTF8_SSSE3
    const bool popcnt = __builtin_cpu_supports("popcnt");
    if (implementation == Utf8BlockDecoder::Implementation::Avx2 && __builtin_cpu_supports("avx2") && popcnt)
        return decodeAvx2;
    if (implementation == Utf8BlockDecoder::Implementation::Ssse3 && __builtin_cpu_supports("ssse3") && popcnt)
        return decodeSsse3;
#endif
    if (implementation == Utf8BlockDecoder::Implementation::Portable)
        return decodePortable;
    return nullptr;
}

Decode &chosen() noexcept
{
    static Decode decode = [] {
        for (const auto implementation :
             {Utf8BlockDecoder::Implementation::Avx2, Utf8BlockDecoder::Implementation::Ssse3})
            if (const Decode fastest = implementationOf(implementation))
                return fastest;
        return decodePortable;
    }();
    return decode;
}

} // namespace

const unsigned char *Utf8BlockDecoder::codes() noexcept
{
    static const CodeTable table;
    return table.codes.data();
}

Utf8BlockDecoder::Step Utf8BlockDecoder::decode(const unsigned char *in, char *out) noexcept
{
    return chosen()(in, out);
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
