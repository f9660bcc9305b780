/*
 * Runs a whole text through a fresh CipherStream, so each call starts at the key's first
 * character.
 */
#include "cipher/KeyWordCipher.h"

#include "cipher/CipherStream.h"

namespace cipher {

std::string transform(Direction direction, std::string_view text, std::string_view key)
{
    std::string result(text.size(), '\0');
    CipherStream(direction, key).process(text.data(), result.data(), text.size());
    return result;
}

} // namespace cipher
