/*
 * Tells whether a key word was met before by comparing keyed hashes; a remembered hash must come
 * from the same object's hashOf, since each object draws its own random key.
 */
#include "strong/StrongKeyWords.h"

#include "strong/Sodium.h"

#include <algorithm>

namespace strong {

StrongKeyWords::StrongKeyWords()
{
    // Comes first: libsodium has to be started before its other functions are used.
    startSodium();
    crypto_generichash_keygen(key_.data());
}

StrongKeyWords::~StrongKeyWords()
{
    wipe(key_.data(), key_.size());
}

void StrongKeyWords::remember(const Hash &hash)
{
    if (std::find(hashes_.begin(), hashes_.end(), hash) == hashes_.end())
        hashes_.push_back(hash);
}

bool StrongKeyWords::holds(std::string_view keyCodes) const
{
    return std::find(hashes_.begin(), hashes_.end(), hashOf(keyCodes)) != hashes_.end();
}

StrongKeyWords::Hash StrongKeyWords::hashOf(std::string_view keyCodes) const
{
    Hash hash;
    crypto_generichash(hash.data(), hash.size(), reinterpret_cast<const unsigned char *>(keyCodes.data()),
                       keyCodes.size(), key_.data(), key_.size());
    return hash;
}

} // namespace strong
