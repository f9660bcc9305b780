#pragma once

// The key words strong letters were made or read with in this run, so that
// the key-word cipher, whose key word anyone with its text finds, can ask
// before it gives one of them away. Only a keyed hash of each is kept, its
// key made at random when the window starts and never written anywhere: a
// copy of the memory shows no key word, nor lets one be tried against it
// once the run is over.

#include <array>
#include <string_view>
#include <vector>

#include <sodium.h>

namespace strong {

class StrongKeyWords {
public:
    StrongKeyWords();
    ~StrongKeyWords();
    StrongKeyWords(const StrongKeyWords &) = delete;
    StrongKeyWords &operator=(const StrongKeyWords &) = delete;

    using Hash = std::array<unsigned char, crypto_generichash_BYTES>;

    // `keyCodes`: the key word's Windows-1251 codes, as the key field has
    // them. The hash stands for the key word where it must wait (for a
    // letter to open) without a copy of the key word being kept.
    Hash hashOf(std::string_view keyCodes) const;
    void remember(const Hash &hash);
    bool holds(std::string_view keyCodes) const;

private:

    std::array<unsigned char, crypto_generichash_KEYBYTES> key_;
    std::vector<Hash> hashes_;
};

} // namespace strong
