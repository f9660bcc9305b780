#pragma once

// The key derived from a key word with Argon2id, kept in memory that
// libsodium guards (locked against swapping where the system allows) and
// wipes when the key is given up.

#include "strong/StrongHeader.h"

#include <string_view>

namespace strong {

class DerivedKey {
public:
    // `keyWord`: the key word's bytes (UTF-8 of the key text). Checks the
    // cost against the ceiling and the minimum before any memory is taken.
    // Throws StrongFailure (a cost out of bounds, OutOfMemory).
    DerivedKey(std::string_view keyWord, const StrongHeader &header);
    ~DerivedKey();
    DerivedKey(const DerivedKey &) = delete;
    DerivedKey &operator=(const DerivedKey &) = delete;

    const unsigned char *bytes() const noexcept { return key_; }

private:
    unsigned char *key_;
};

} // namespace strong
