#pragma once

// CRC-32 by carry-less multiplication (PCLMULQDQ): the bytes are folded into
// 128 bits, 64 bytes at a time in four independent lanes, and the remainder
// is brought down to 32 bits by Barrett reduction. Several times zlib's speed
// on the processors that have the instructions; Crc32 asks
// crc32FoldingSupported() before it calls crc32Folding().

#include <cstddef>
#include <cstdint>

// The code uses GCC's (and clang's) per-function targets and x86 intrinsics.
#if (defined(__x86_64__) || defined(_M_X64)) && defined(__GNUC__)
#define KLOVERIN_CRC32_FOLDING 1
#else
#define KLOVERIN_CRC32_FOLDING 0
#endif

#if KLOVERIN_CRC32_FOLDING

namespace letter::x86 {

// Whether this processor has PCLMULQDQ and SSE4.1.
bool crc32FoldingSupported() noexcept;

// The CRC-32 of `size` bytes at any address continued from `crc`, the same
// value zlib's crc32_z(crc, data, size) gives. Only where
// crc32FoldingSupported() says so.
std::uint32_t crc32Folding(std::uint32_t crc, const unsigned char *data, std::size_t size) noexcept;

} // namespace letter::x86

#endif
