#pragma once

// The vector versions of Utf8BlockDecoder::decodeBlocks: the codes of a whole block
// computed in 16-byte (SSSE3) or 32-byte (AVX2) vectors and packed with byte
// shuffles, or in one 64-byte vector (AVX-512 with VBMI2) and packed with
// one compress. They are compiled beside the portable version with target
// attributes and chosen at run time, so the program still runs on any x86-64
// processor. GCC builds them (MinGW's too); a clang build leaves them out
// and has only the portable version.

#include "Utf8BlockDecoder.h"

#include <cstddef>

namespace codepage {

class Utf8VectorBlockDecoder {
public:
    // Decodes the blocks at `in`, as Utf8BlockDecoder::decodeBlocks.
    using Decode = Utf8BlockDecoder::Step (*)(const unsigned char *in, std::size_t size, char *out) noexcept;

    // nullptr where the build or the processor lacks the instructions.
    static Decode ssse3() noexcept;
    static Decode avx2() noexcept;
    static Decode avx512() noexcept;
};

} // namespace codepage
