#pragma once

// The cipher as tests and benchmarks state their expected results: the key
// stream spelled out, and the whole-text forms by direction. The program
// itself needs neither; it runs cipher::transform and CipherStream.

#include "cipher/CipherStream.h"
#include "cipher/KeyWordCipher.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace testsupport {

// The key word repeated from the text's first position and cut to length n,
// built apart from CipherStream's own repeated key. The key must not be
// empty (std::invalid_argument otherwise).
inline std::string keyStream(std::string_view key, std::size_t n)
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

// One code by the rule of `direction`.
constexpr cipher::Code applyCode(cipher::Direction direction, cipher::Code text, cipher::Code key) noexcept
{
    return direction == cipher::Direction::Encrypt ? cipher::encryptCode(text, key) : cipher::decryptCode(text, key);
}

inline std::string encrypt(std::string_view text, std::string_view key)
{
    return cipher::transform(cipher::Direction::Encrypt, text, key);
}

inline std::string decrypt(std::string_view text, std::string_view key)
{
    return cipher::transform(cipher::Direction::Decrypt, text, key);
}

// The next n key codes `stream` will take, read off a copy of it, so the
// stream itself does not move on. A code 0 enciphers to its key code k, and
// deciphers to 255 - k.
inline std::string keyCodesAhead(cipher::CipherStream stream, cipher::Direction direction, std::size_t n)
{
    std::string codes(n, '\0');
    stream.process(codes.data(), codes.data(), n);
    if (direction == cipher::Direction::Decrypt)
        for (char &c : codes)
            c = static_cast<char>(255 - static_cast<unsigned char>(c));
    return codes;
}

} // namespace testsupport
