#include "strong/DerivedKey.h"

#include "strong/Sodium.h"
#include "strong/StrongFailure.h"

#include <sodium.h>

#include <new>

namespace strong {

static_assert(kKeySize == crypto_secretstream_xchacha20poly1305_KEYBYTES);
static_assert(kSaltSize == crypto_pwhash_SALTBYTES);

DerivedKey::DerivedKey(std::string_view keyWord, const StrongHeader &header)
{
    requireCostInBounds(header.cost);
    startSodium();
    key_ = static_cast<unsigned char *>(sodium_malloc(kKeySize));
    if (key_ == nullptr)
        throw std::bad_alloc();
    const unsigned long long passes = header.cost.passes;
    const std::size_t memory = std::size_t(header.cost.memoryKiB) * 1024;
    if (crypto_pwhash(key_, kKeySize, keyWord.data(), keyWord.size(), header.salt.data(), passes, memory,
                      crypto_pwhash_ALG_ARGON2ID13)
        != 0) {
        sodium_free(key_);
        // Within the bounds every other reason is ruled out: the memory was
        // not to be had.
        throw StrongFailure(StrongFailure::Kind::OutOfMemory);
    }
}

DerivedKey::~DerivedKey()
{
    sodium_free(key_); // wipes it first
}

} // namespace strong
