#include "letter/x86/Base64Vectors.h"

#if KLOVERIN_X86_KERNELS

#include "letter/x86/VectorLoops.h"

#include <immintrin.h>

// The vector steps are those of W. Muła and D. Lemire, "Faster Base64
// Encoding and Decoding Using AVX2 Instructions" (ACM TWEB, 2018): bytes
// are spread to 6-bit fields with multiplies and turned into characters
// with a 16-entry offset table, and back.

#define KLOVERIN_AVX2 __attribute__((target("avx2")))

namespace letter::base64::avx2 {

namespace {

// 24 bytes to 32 characters. Each 128-bit lane takes 12 bytes (four
// groups); the second lane's load starts 8 bytes in, so that no byte past
// the 24 is read, and its shuffle skips the first 4.
KLOVERIN_AVX2 __m256i encodeBlock(const unsigned char *in) noexcept
{
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + 8));
    __m256i bytes = _mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1);
    // Each 32-bit word gets a group's bytes as b1 b0 b2 b1 (low to high), so
    // that each 6-bit field lies whole within one 16-bit half.
    bytes = _mm256_shuffle_epi8(bytes, _mm256_setr_epi8(1, 0, 2, 1, 4, 3, 5, 4, 7, 6, 8, 7, 10, 9, 11, 10, //
                                                        5, 4, 6, 5, 8, 7, 9, 8, 11, 10, 12, 11, 14, 13, 15, 14));
    const __m256i firstAndThird =
        _mm256_mulhi_epu16(_mm256_and_si256(bytes, _mm256_set1_epi32(0x0FC0FC00)), _mm256_set1_epi32(0x04000040));
    const __m256i secondAndFourth =
        _mm256_mullo_epi16(_mm256_and_si256(bytes, _mm256_set1_epi32(0x003F03F0)), _mm256_set1_epi32(0x01000010));
    const __m256i values = _mm256_or_si256(firstAndThird, secondAndFourth); // 0..63 in each byte

    // The alphabet is five runs; each value gets the offset of its run from
    // a table: index 13 for A..Z (values below 26), 0 for a..z, 1..10 for
    // the digits, 11 for '+', 12 for '/'.
    __m256i run = _mm256_subs_epu8(values, _mm256_set1_epi8(51));
    const __m256i upper = _mm256_cmpgt_epi8(_mm256_set1_epi8(26), values);
    run = _mm256_or_si256(run, _mm256_and_si256(upper, _mm256_set1_epi8(13)));
    const __m256i offsets = _mm256_setr_epi8(
        'a' - 26, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52,
        '+' - 62, '/' - 63, 'A', 0, 0, //
        'a' - 26, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52,
        '+' - 62, '/' - 63, 'A', 0, 0);
    return _mm256_add_epi8(values, _mm256_shuffle_epi8(offsets, run));
}

// 32 characters to 24 bytes (in the low 24 of the result), and the mask of
// the characters outside the alphabet (bit i for character i).
struct DecodedBlock {
    __m256i bytes;
    unsigned outside;
};

KLOVERIN_AVX2 DecodedBlock decodeBlock(const char *in) noexcept
{
    const __m256i characters = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(in));
    const __m256i lowNibbles = _mm256_and_si256(characters, _mm256_set1_epi8(0x0F));
    const __m256i highNibbles = _mm256_and_si256(_mm256_srli_epi32(characters, 4), _mm256_set1_epi8(0x0F));
    // A character is in the alphabet when the classes of its two nibbles
    // share no bit; bytes from 0x80 have a high nibble whose class meets
    // every low nibble's.
    const __m256i lowClasses = _mm256_setr_epi8(
        0x15, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x13, 0x1A, 0x1B, 0x1B, 0x1B, 0x1A, //
        0x15, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x13, 0x1A, 0x1B, 0x1B, 0x1B, 0x1A);
    const __m256i highClasses = _mm256_setr_epi8(
        0x10, 0x10, 0x01, 0x02, 0x04, 0x08, 0x04, 0x08, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, //
        0x10, 0x10, 0x01, 0x02, 0x04, 0x08, 0x04, 0x08, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10);
    const __m256i shared =
        _mm256_and_si256(_mm256_shuffle_epi8(lowClasses, lowNibbles), _mm256_shuffle_epi8(highClasses, highNibbles));
    const auto inside = static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(shared, _mm256_setzero_si256())));

    // Values by the high nibble's offset; '/' shares its high nibble with
    // '+' but not its offset, and takes the table's entry 1.
    const __m256i slash = _mm256_cmpeq_epi8(characters, _mm256_set1_epi8('/'));
    const __m256i offsets = _mm256_setr_epi8(0, 16, 19, 4, -65, -65, -71, -71, 0, 0, 0, 0, 0, 0, 0, 0, //
                                             0, 16, 19, 4, -65, -65, -71, -71, 0, 0, 0, 0, 0, 0, 0, 0);
    const __m256i values =
        _mm256_add_epi8(characters, _mm256_shuffle_epi8(offsets, _mm256_add_epi8(highNibbles, slash)));

    // Four 6-bit values to one 24-bit group per 32-bit word, then the
    // groups' bytes in order at the bottom of each lane, then of the whole.
    const __m256i pairs = _mm256_maddubs_epi16(values, _mm256_set1_epi32(0x01400140));
    const __m256i groups = _mm256_madd_epi16(pairs, _mm256_set1_epi32(0x00011000));
    const __m256i packed = _mm256_shuffle_epi8(groups, _mm256_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1,
                                                                        -1, -1, //
                                                                        2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1,
                                                                        -1, -1));
    return {_mm256_permutevar8x32_epi32(packed, _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 7, 7)), ~inside};
}

struct Block {
    static constexpr std::size_t kBytes = 24;
    static constexpr std::size_t kCharacters = 32;

    KLOVERIN_AVX2 static void encode(const unsigned char *in, char *out) noexcept
    {
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(out), encodeBlock(in));
    }

    KLOVERIN_AVX2 static std::uint64_t decode(const char *in, unsigned char *out) noexcept
    {
        const DecodedBlock block = decodeBlock(in);
        // 24 bytes, not 32: the room is three bytes for every four characters.
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out), _mm256_castsi256_si128(block.bytes));
        _mm_storel_epi64(reinterpret_cast<__m128i *>(out + 16), _mm256_extracti128_si256(block.bytes, 1));
        return block.outside;
    }
};

} // namespace

bool usable() noexcept
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

KLOVERIN_AVX2 char *encodeLines(const unsigned char *in, std::size_t lines, std::size_t groupsPerLine,
                                std::string_view lineEnd, char *out) noexcept
{
    return vector::encodeLines<Block>(in, lines, groupsPerLine, lineEnd, out);
}

KLOVERIN_AVX2 DecodedLines decodeLines(const char *in, const char *end, unsigned char *&out, char notFirst) noexcept
{
    return vector::decodeLines<Block>(in, end, out, notFirst);
}

} // namespace letter::base64::avx2

#endif
