#include "cipher/CipherStream.h"

#include <algorithm>
#include <stdexcept>

namespace cipher {
namespace {

constexpr std::size_t kMinimumRepeatedKey = 4096;

// The portable x86-64 baseline only has 16-byte vectors; where the loader can
// pick a function version at start-up (GNU ifunc), an AVX2 version with
// 32-byte vectors is built beside it and chosen on processors that have it.
// KLOVERIN_NO_VECTOR_CLONES keeps only the portable version (the tests use it
// to run that version on machines that would otherwise pick AVX2).
#if defined(__x86_64__) && defined(__GNUC__) && defined(__gnu_linux__) && \
    !defined(KLOVERIN_NO_VECTOR_CLONES)
#define KLOVERIN_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define KLOVERIN_VECTOR_CLONES
#endif

std::size_t checkedLength(std::string_view key)
{
    if (key.empty())
        throw std::invalid_argument("the key word is empty");
    return key.size();
}

// Both loops are the per-code rules in modular 8-bit form, without branches,
// so that they vectorise: t + k above 255 overflows the byte, and the wrap by
// 255 is then the overflowed byte plus one; t - k at or below 0 is the
// borrowed byte minus one.
KLOVERIN_VECTOR_CLONES void encryptBlock(const unsigned char *in, const unsigned char *key,
                                         unsigned char *out, std::size_t n) noexcept
{
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char sum = static_cast<unsigned char>(in[i] + key[i]);
        out[i] = static_cast<unsigned char>(sum + (sum < in[i]));
    }
}

KLOVERIN_VECTOR_CLONES void decryptBlock(const unsigned char *in, const unsigned char *key,
                                         unsigned char *out, std::size_t n) noexcept
{
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char difference = static_cast<unsigned char>(in[i] - key[i]);
        out[i] = static_cast<unsigned char>(difference - (in[i] <= key[i]));
    }
}

} // namespace

CipherStream::CipherStream(Direction direction, std::string_view key)
    : direction_(direction)
{
    const std::size_t keyLength = checkedLength(key);
    const std::size_t copies = std::max<std::size_t>(1, kMinimumRepeatedKey / keyLength);
    repeatedKey_.reserve(copies * keyLength);
    for (std::size_t i = 0; i < copies; ++i)
        repeatedKey_.append(key);
}

void CipherStream::process(const char *in, char *out, std::size_t n) noexcept
{
    auto *source = reinterpret_cast<const unsigned char *>(in);
    auto *target = reinterpret_cast<unsigned char *>(out);
    auto *key = reinterpret_cast<const unsigned char *>(repeatedKey_.data());
    while (n > 0) {
        const std::size_t block = std::min(n, repeatedKey_.size() - position_);
        if (direction_ == Direction::Encrypt)
            encryptBlock(source, key + position_, target, block);
        else
            decryptBlock(source, key + position_, target, block);
        source += block;
        target += block;
        n -= block;
        position_ = (position_ + block) % repeatedKey_.size();
    }
}

} // namespace cipher
