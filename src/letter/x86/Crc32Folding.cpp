#include "letter/x86/Crc32Folding.h"

#if KLOVERIN_X86_KERNELS

#include <immintrin.h>
#include <zlib.h>

namespace letter::x86 {
namespace {

constexpr std::size_t kBlock = 16;        // one 128-bit lane
constexpr std::size_t kWideStep = 4 * kBlock; // four lanes folded side by side

// CRC-32 works bit-reflected (least significant bit first), so every
// constant below is a remainder modulo P = 0x104C11DB7 written reflected in
// 33 bits (the 32 bits reversed, shifted left by one). Folding a lane n bits
// forward multiplies its two 64-bit halves by x^(n+32) and x^(n-32) mod P.
constexpr long long kFold512Low = 0x154442BD4;  // x^(4*128+32) mod P
constexpr long long kFold512High = 0x1C6E41596; // x^(4*128-32) mod P
constexpr long long kFold128Low = 0x1751997D0;  // x^(128+32) mod P
constexpr long long kFold128High = 0x0CCAA009E; // x^(128-32) mod P
constexpr long long kFold64 = 0x163CD6124;      // x^64 mod P
constexpr long long kFold2048Low = 0x11542778A; // x^(16*128+32) mod P
constexpr long long kFold2048High = 0x1322D1430; // x^(16*128-32) mod P
constexpr long long kFold384Low = 0x03DB1ECDC;  // x^(3*128+32) mod P
constexpr long long kFold384High = 0x174359406; // x^(3*128-32) mod P
constexpr long long kFold256Low = 0x0F1DA05AA;  // x^(2*128+32) mod P
constexpr long long kFold256High = 0x15A546366; // x^(2*128-32) mod P
constexpr long long kBarrettMu = 0x1F7011641;   // floor(x^64 / P)
constexpr long long kPolynomial = 0x1DB710641;  // P itself

#define KLOVERIN_FOLDING_TARGET __attribute__((target("pclmul,sse4.1")))

// The lane multiplied forward by the distance `constants` stand for, its
// low half by their low half and its high half by their high half.
KLOVERIN_FOLDING_TARGET inline __m128i fold(__m128i lane, __m128i constants) noexcept
{
    return _mm_xor_si128(_mm_clmulepi64_si128(lane, constants, 0x00),
                         _mm_clmulepi64_si128(lane, constants, 0x11));
}

KLOVERIN_FOLDING_TARGET inline __m128i load(const unsigned char *at) noexcept
{
    return _mm_load_si128(reinterpret_cast<const __m128i *>(at));
}

// The register value from the 128 bits folded so far and the 16-byte blocks
// left (`size` a multiple of 16).
KLOVERIN_FOLDING_TARGET std::uint32_t finishFolding(__m128i acc, const unsigned char *data, std::size_t size) noexcept
{
    const __m128i fold128 = _mm_set_epi64x(kFold128High, kFold128Low);
    for (; size >= kBlock; size -= kBlock, data += kBlock)
        acc = _mm_xor_si128(fold(acc, fold128), load(data));

    // 128 bits to 64 (appending the 32 zero bits that the remainder of a
    // message takes): the low half moves forward onto the high half.
    const __m128i mask32 = _mm_set_epi32(0, 0, 0, -1);
    acc = _mm_xor_si128(_mm_srli_si128(acc, 8), _mm_clmulepi64_si128(acc, fold128, 0x10));
    // 64 bits to 32 plus the bits above them.
    acc = _mm_xor_si128(_mm_srli_si128(acc, 4),
                        _mm_clmulepi64_si128(_mm_and_si128(acc, mask32), _mm_set_epi64x(0, kFold64), 0x00));
    // Barrett reduction: the quotient by P from mu, then the remainder.
    const __m128i barrett = _mm_set_epi64x(kBarrettMu, kPolynomial);
    __m128i quotient = _mm_clmulepi64_si128(_mm_and_si128(acc, mask32), barrett, 0x10);
    quotient = _mm_clmulepi64_si128(_mm_and_si128(quotient, mask32), barrett, 0x00);
    return static_cast<std::uint32_t>(_mm_extract_epi32(_mm_xor_si128(acc, quotient), 1));
}

// The register value (zlib's value inverted) after `size` bytes at a 16-byte
// aligned address; size is a multiple of 16 and at least 64.
KLOVERIN_FOLDING_TARGET std::uint32_t foldBlocks(std::uint32_t state, const unsigned char *data,
                                                 std::size_t size) noexcept
{
    // The register so far is the remainder of the bytes before: adding it to
    // the first 32 bits continues the division.
    __m128i lane0 = _mm_xor_si128(load(data), _mm_cvtsi32_si128(static_cast<int>(state)));
    __m128i lane1 = load(data + kBlock);
    __m128i lane2 = load(data + 2 * kBlock);
    __m128i lane3 = load(data + 3 * kBlock);
    data += kWideStep;
    size -= kWideStep;

    // Four lanes, each 512 bits forward per step: the multiplications of one
    // lane do not wait on those of the others.
    const __m128i fold512 = _mm_set_epi64x(kFold512High, kFold512Low);
    for (; size >= kWideStep; size -= kWideStep, data += kWideStep) {
        lane0 = _mm_xor_si128(fold(lane0, fold512), load(data));
        lane1 = _mm_xor_si128(fold(lane1, fold512), load(data + kBlock));
        lane2 = _mm_xor_si128(fold(lane2, fold512), load(data + 2 * kBlock));
        lane3 = _mm_xor_si128(fold(lane3, fold512), load(data + 3 * kBlock));
    }

    // The four into one, then the blocks left one at a time.
    const __m128i fold128 = _mm_set_epi64x(kFold128High, kFold128Low);
    __m128i acc = _mm_xor_si128(fold(lane0, fold128), lane1);
    acc = _mm_xor_si128(fold(acc, fold128), lane2);
    acc = _mm_xor_si128(fold(acc, fold128), lane3);
    return finishFolding(acc, data, size);
}

#define KLOVERIN_WIDE_FOLDING_TARGET __attribute__((target("pclmul,sse4.1,avx512f,vpclmulqdq")))

constexpr std::size_t kZmm = 4 * kBlock;         // four lanes in one register
constexpr std::size_t kZmmStep = 4 * kZmm;       // four registers folded side by side

KLOVERIN_WIDE_FOLDING_TARGET inline __m512i foldZmm(__m512i lanes, __m512i constants) noexcept
{
    return _mm512_xor_si512(_mm512_clmulepi64_epi128(lanes, constants, 0x00),
                            _mm512_clmulepi64_epi128(lanes, constants, 0x11));
}

KLOVERIN_WIDE_FOLDING_TARGET inline __m512i loadZmm(const unsigned char *at) noexcept
{
    return _mm512_loadu_si512(at);
}

KLOVERIN_WIDE_FOLDING_TARGET inline __m512i fourTimes(long long high, long long low) noexcept
{
    // The zero-masked forms: GCC 12's plain ones start from an undefined
    // value that its own warnings take for an uninitialised one.
    return _mm512_maskz_broadcast_i32x4(0xFFFF, _mm_set_epi64x(high, low));
}

// As foldBlocks, in 64-byte registers; size is a multiple of 16 and at least
// 256. The same steps as foldBlocks, written apart on purpose: one loop for
// both widths would pass the registers through a function not built for
// AVX-512, by value in another calling convention or by reference through
// memory, which AddressSanitizer's stack for use-after-return checks does
// not align to 64 bytes (its aligned moves then fault).
KLOVERIN_WIDE_FOLDING_TARGET std::uint32_t foldBlocksWide(std::uint32_t state, const unsigned char *data,
                                                          std::size_t size) noexcept
{
    __m512i lanes0 = _mm512_xor_si512(loadZmm(data), _mm512_castsi128_si512(_mm_cvtsi32_si128(static_cast<int>(state))));
    __m512i lanes1 = loadZmm(data + kZmm);
    __m512i lanes2 = loadZmm(data + 2 * kZmm);
    __m512i lanes3 = loadZmm(data + 3 * kZmm);
    data += kZmmStep;
    size -= kZmmStep;

    // Sixteen lanes, each 2048 bits forward per step.
    const __m512i fold2048 = fourTimes(kFold2048High, kFold2048Low);
    for (; size >= kZmmStep; size -= kZmmStep, data += kZmmStep) {
        lanes0 = _mm512_xor_si512(foldZmm(lanes0, fold2048), loadZmm(data));
        lanes1 = _mm512_xor_si512(foldZmm(lanes1, fold2048), loadZmm(data + kZmm));
        lanes2 = _mm512_xor_si512(foldZmm(lanes2, fold2048), loadZmm(data + 2 * kZmm));
        lanes3 = _mm512_xor_si512(foldZmm(lanes3, fold2048), loadZmm(data + 3 * kZmm));
    }

    // The four registers into one, and the whole registers left.
    const __m512i fold512 = fourTimes(kFold512High, kFold512Low);
    __m512i lanes = _mm512_xor_si512(foldZmm(lanes0, fold512), lanes1);
    lanes = _mm512_xor_si512(foldZmm(lanes, fold512), lanes2);
    lanes = _mm512_xor_si512(foldZmm(lanes, fold512), lanes3);
    for (; size >= kZmm; size -= kZmm, data += kZmm)
        lanes = _mm512_xor_si512(foldZmm(lanes, fold512), loadZmm(data));

    // The register's four lanes onto its last, 384, 256 and 128 bits on.
    const __m512i toLast = _mm512_inserti32x4(
        _mm512_inserti32x4(_mm512_inserti32x4(_mm512_setzero_si512(), _mm_set_epi64x(kFold384High, kFold384Low), 0),
                           _mm_set_epi64x(kFold256High, kFold256Low), 1),
        _mm_set_epi64x(kFold128High, kFold128Low), 2);
    const __m512i moved = foldZmm(lanes, toLast); // the last lane times 0
    __m128i acc = _mm_xor_si128(_mm512_maskz_extracti32x4_epi32(0xF, lanes, 3),
                                _mm_xor_si128(_mm_xor_si128(_mm512_maskz_extracti32x4_epi32(0xF, moved, 0),
                                                            _mm512_maskz_extracti32x4_epi32(0xF, moved, 1)),
                                              _mm512_maskz_extracti32x4_epi32(0xF, moved, 2)));
    return finishFolding(acc, data, size);
}

std::uint32_t zlibCrc32(std::uint32_t crc, const unsigned char *data, std::size_t size) noexcept
{
    // zlib takes a null buffer as a request for the initial value.
    return size == 0 ? crc : static_cast<std::uint32_t>(crc32_z(crc, data, size));
}

} // namespace

bool crc32FoldingSupported(FoldingRegisters registers) noexcept
{
    // Also from a static initializer, before the run-time library's own.
    __builtin_cpu_init();
    const bool xmm = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
    if (registers == FoldingRegisters::Xmm)
        return xmm;
    return xmm && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("vpclmulqdq");
}

std::uint32_t crc32Folding(std::uint32_t crc, const unsigned char *data, std::size_t size,
                           FoldingRegisters registers) noexcept
{
    // zlib takes the few bytes up to an aligned address and after the last
    // whole block, and texts too short for the four lanes.
    const std::size_t head = (kBlock - reinterpret_cast<std::uintptr_t>(data) % kBlock) % kBlock;
    if (size < head + kWideStep)
        return zlibCrc32(crc, data, size);
    crc = zlibCrc32(crc, data, head);
    data += head;
    size -= head;
    const std::size_t blocks = size - size % kBlock;
    crc = ~(registers == FoldingRegisters::Zmm && blocks >= kZmmStep ? foldBlocksWide(~crc, data, blocks)
                                                                     : foldBlocks(~crc, data, blocks));
    return zlibCrc32(crc, data + blocks, size - blocks);
}

} // namespace letter::x86

#endif
