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
#define KLOVERIN_TARGET_SSSE3 __attribute__((target("ssse3,popcnt")))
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
    Rows()
        : ofC2x9{row(0x90)}, ofC2xA{row(0xA0)}, ofC2xB{row(0xB0)}, ofD0x8{row(0x400)}, ofD1x9{row(0x450)},
          ofD2x9{row(0x490)}, ofE280x9{row(0x2010)}, ofE280xA{row(0x2020)}, ofE280xB{row(0x2030)}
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

const Rows &rows() noexcept
{
    static const Rows table;
    return table;
}

KLOVERIN_TARGET_SSSE3 __m128i fromRow(const Row &row, __m128i selected, __m128i lowBits) noexcept
{
    const __m128i codes = _mm_load_si128(reinterpret_cast<const __m128i *>(row.codes.data()));
    return _mm_and_si128(selected, _mm_shuffle_epi8(codes, lowBits));
}

// Most text is ASCII and Russian letters, whose codes are plain arithmetic
// on the bytes, and a few rows of other characters: those are computed for
// all 64 positions at once, from the byte there and the two after it, and
// only the rest looked up one by one.
KLOVERIN_TARGET_SSSE3 std::size_t codesPacked(const unsigned char *in, std::uint64_t starts, char *out) noexcept
{
    alignas(16) unsigned char code[Utf8BlockDecoder::kBlock];
    std::uint64_t lookups = 0;
    std::uint64_t zeros = 0;
    const Rows &r = rows();
    const auto byte = [](unsigned value) { return _mm_set1_epi8(static_cast<char>(value)); };
    for (int part = 0; part < 4; ++part) {
        const __m128i b0 = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + 16 * part));
        const __m128i b1 = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + 16 * part + 1));
        const __m128i b2 = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + 16 * part + 2));
        const __m128i low1 = _mm_and_si128(b1, byte(0x0F));
        const __m128i low2 = _mm_and_si128(b2, byte(0x0F));
        const __m128i high1 = _mm_and_si128(b1, byte(0xF0));
        const __m128i high2 = _mm_and_si128(b2, byte(0xF0));
        const __m128i x9 = _mm_cmpeq_epi8(high1, byte(0x90));
        const __m128i ascii = _mm_cmpgt_epi8(b0, _mm_set1_epi8(-1));
        const __m128i leadC2 = _mm_cmpeq_epi8(b0, byte(0xC2));
        const __m128i leadD0 = _mm_cmpeq_epi8(b0, byte(0xD0));
        const __m128i leadD1 = _mm_cmpeq_epi8(b0, byte(0xD1));
        const __m128i leadE280 = _mm_and_si128(_mm_cmpeq_epi8(b0, byte(0xE2)), _mm_cmpeq_epi8(b1, byte(0x80)));
        // After 0xD0, 0x90..0xBF is А..п; after 0xD1, 0x80..0x8F is р..я.
        const __m128i upperHalf = _mm_cmpgt_epi8(b1, byte(0x8F));
        const __m128i afterD0 = _mm_and_si128(leadD0, upperHalf);
        const __m128i afterD1 = _mm_andnot_si128(upperHalf, leadD1);
        __m128i codes = _mm_or_si128(_mm_and_si128(afterD0, _mm_add_epi8(b1, byte(0x30))),
                                     _mm_and_si128(afterD1, _mm_add_epi8(b1, byte(0x70))));
        codes = _mm_or_si128(codes, _mm_and_si128(ascii, b0));
        __m128i known = _mm_or_si128(ascii, _mm_or_si128(afterD0, afterD1));
        const auto add = [&](const Row &row, __m128i selected, __m128i lowBits) {
            codes = _mm_or_si128(codes, fromRow(row, selected, lowBits));
            known = _mm_or_si128(known, selected);
        };
        add(r.ofC2x9, _mm_and_si128(leadC2, x9), low1);
        add(r.ofC2xA, _mm_and_si128(leadC2, _mm_cmpeq_epi8(high1, byte(0xA0))), low1);
        add(r.ofC2xB, _mm_and_si128(leadC2, _mm_cmpeq_epi8(high1, byte(0xB0))), low1);
        add(r.ofD0x8, _mm_andnot_si128(upperHalf, leadD0), low1);
        add(r.ofD1x9, _mm_and_si128(leadD1, x9), low1);
        add(r.ofD2x9, _mm_and_si128(_mm_cmpeq_epi8(b0, byte(0xD2)), x9), low1);
        add(r.ofE280x9, _mm_and_si128(leadE280, _mm_cmpeq_epi8(high2, byte(0x90))), low2);
        add(r.ofE280xA, _mm_and_si128(leadE280, _mm_cmpeq_epi8(high2, byte(0xA0))), low2);
        add(r.ofE280xB, _mm_and_si128(leadE280, _mm_cmpeq_epi8(high2, byte(0xB0))), low2);
        _mm_store_si128(reinterpret_cast<__m128i *>(code + 16 * part), codes);
        const int shift = 16 * part;
        lookups |= (maskOf(known) ^ 0xFFFF) << shift;
        zeros |= maskOf(_mm_and_si128(known, _mm_cmpeq_epi8(codes, _mm_setzero_si128()))) << shift;
    }
    if ((zeros & starts) != 0)
        return SIZE_MAX;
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
    lookups &= starts;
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

#endif

// Classifies the block, checks its structure and hands the characters that
// start in it to `emit`.
template <std::size_t (*emit)(const unsigned char *, std::uint64_t, char *) noexcept>
[[gnu::always_inline]] inline Utf8BlockDecoder::Step decodeWith(const unsigned char *in, char *out) noexcept
{
    constexpr std::size_t kBlock = Utf8BlockDecoder::kBlock;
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
    const std::uint64_t starts = ~continuation & (~std::uint64_t(0) >> (kBlock - read));

    const std::size_t written = emit(in, starts, out);
    if (written == SIZE_MAX)
        return {0, 0};
    return {read, written};
}

using Decode = Utf8BlockDecoder::Step (*)(const unsigned char *, char *) noexcept;

Utf8BlockDecoder::Step decodePortable(const unsigned char *in, char *out) noexcept
{
    return decodeWith<codesOneByOne>(in, out);
}

#ifdef KLOVERIN_UTF8_SSSE3
KLOVERIN_TARGET_SSSE3 Utf8BlockDecoder::Step decodeSsse3(const unsigned char *in, char *out) noexcept
{
    return decodeWith<codesPacked>(in, out);
}
#endif

Decode implementationOf(Utf8BlockDecoder::Implementation implementation) noexcept
{
#ifdef KLOVERIN_UTF8_SSSE3
    if (implementation == Utf8BlockDecoder::Implementation::Ssse3 && __builtin_cpu_supports("ssse3") &&
        __builtin_cpu_supports("popcnt"))
        return decodeSsse3;
#endif
    if (implementation == Utf8BlockDecoder::Implementation::Portable)
        return decodePortable;
    return nullptr;
}

Decode &chosen() noexcept
{
    static Decode decode = [] {
        const Decode fastest = implementationOf(Utf8BlockDecoder::Implementation::Ssse3);
        return fastest != nullptr ? fastest : decodePortable;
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
