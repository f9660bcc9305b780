#pragma once

// Chunk-by-chunk form of the cipher: it keeps its place in the key stream
// between calls, so a text of any size can pass through a fixed buffer and
// still give exactly the one-pass result.

#include "cipher/KeyWordCipher.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace cipher {

class CipherStream {
public:
    // The key must not be empty (std::invalid_argument otherwise).
    CipherStream(Direction direction, std::string_view key);

    // Transforms n codes from `in` to `out`; in and out may be the same buffer.
    void process(const char *in, char *out, std::size_t n) noexcept;

private:
    Direction direction_;
    // The key word repeated to a few kilobytes (a whole number of copies), so
    // the inner loop walks two plain arrays and the compiler can vectorise it.
    std::string repeatedKey_;
    std::size_t position_ = 0; // index into repeatedKey_
};

} // namespace cipher
