#pragma once

// CRC-32 by carry-less multiplication (PCLMULQDQ): the bytes are folded into
// 128 bits, 64 bytes at a time in four independent lanes, and the remainder
// is brought down to 32 bits by Barrett reduction. About 2.5 times zlib's
// speed in 16-byte registers and 7 times in 64-byte ones, where the
// processor has the instructions (bench/cipher_bench); Crc32 asks
// crc32FoldingSupported() before it calls crc32Folding(), for the widest
// registers the processor has.

#include <cstddef>
#include <cstdint>

#include "letter/x86/Kernels.h"

#if KLOVERIN_X86_KERNELS

namespace letter::x86 {

// The registers the folding runs in: 16-byte ones (PCLMULQDQ and SSE4.1),
// or 64-byte ones that fold four 16-byte lanes with one instruction
// (VPCLMULQDQ and AVX-512F), several times as fast again.
enum class FoldingRegisters { Xmm, Zmm };

// Whether this processor (and its system) has what the registers need.
bool crc32FoldingSupported(FoldingRegisters registers = FoldingRegisters::Xmm) noexcept;

// The CRC-32 of `size` bytes at any address continued from `crc`, the same
// value zlib's crc32_z(crc, data, size) gives. Only where
// crc32FoldingSupported(registers) says so.
std::uint32_t crc32Folding(std::uint32_t crc, const unsigned char *data, std::size_t size,
                           FoldingRegisters registers = FoldingRegisters::Xmm) noexcept;

} // namespace letter::x86

#endif
