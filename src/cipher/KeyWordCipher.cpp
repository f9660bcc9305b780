#include "KeyWordCipher.h"

#include "CipherStream.h"

#include <stdexcept>

namespace cipher {

std::string buildKeyStream(std::string_view key, std::size_t n)
{
    if (key.empty())
        throw std::invalid_argument("the key word is empty");
    std::string stream;
    stream.reserve(n);
    while (stream.size() + key.size() <= n)
        stream.append(key);
    stream.append(key.substr(0, n - stream.size()));
    return stream;
}

std::string transform(Direction direction, std::string_view text, std::string_view key)
{
    std::string result(text.size(), '\0');
    CipherStream(direction, key).process(text.data(), result.data(), text.size());
    return result;
}

std::string encrypt(std::string_view text, std::string_view key)
{
    return transform(Direction::Encrypt, text, key);
}

std::string decrypt(std::string_view text, std::string_view key)
{
    return transform(Direction::Decrypt, text, key);
}

} // namespace cipher
