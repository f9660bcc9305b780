#pragma once

// Base64 with 32-byte vectors, for x86-64 processors that have AVX2: the
// same results as the portable loops in Base64.cpp, which pick these at run
// time where the processor can run them.

#include "../Base64.h"

#include <cstddef>

namespace letter::base64::avx2 {

// Whether this processor (and its system) runs AVX2 code.
bool usable() noexcept;

// As base64::encodeGroups, for 8 groups or more; fewer are left to the
// portable loop.
char *encodeGroups(const unsigned char *in, std::size_t groups, char *out) noexcept;

// As base64::encodeLines, for lines of 8 groups or more.
char *encodeLines(const unsigned char *in, std::size_t lines, std::size_t groupsPerLine, std::string_view lineEnd,
                  char *out) noexcept;

// As base64::decodeLines, but it stops with fewer than 32 characters left;
// the portable loop takes those.
DecodedLines decodeLines(const char *in, const char *end, unsigned char *&out, char notFirst) noexcept;

} // namespace letter::base64::avx2
