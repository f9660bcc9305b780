#pragma once

// Base64 in 32-byte vectors (AVX2) and in 64-byte ones (AVX-512 with VBMI's
// byte permutes): the same results as the table loops in Base64.cpp, which
// pick the widest the processor runs. Each may stop decoding with fewer
// characters left than one of its steps takes; the table loop goes on.

#include "letter/x86/Kernels.h"

#include "../Base64.h"

#include <cstddef>
#include <string_view>

#if KLOVERIN_X86_KERNELS

namespace letter::base64 {

namespace avx2 {
bool usable() noexcept;
char *encodeLines(const unsigned char *in, std::size_t lines, std::size_t groupsPerLine, std::string_view lineEnd,
                  char *out) noexcept;
DecodedLines decodeLines(const char *in, const char *end, unsigned char *&out, char notFirst) noexcept;
} // namespace avx2

namespace avx512vbmi {
bool usable() noexcept;
char *encodeLines(const unsigned char *in, std::size_t lines, std::size_t groupsPerLine, std::string_view lineEnd,
                  char *out) noexcept;
DecodedLines decodeLines(const char *in, const char *end, unsigned char *&out, char notFirst) noexcept;
} // namespace avx512vbmi

} // namespace letter::base64

#endif
