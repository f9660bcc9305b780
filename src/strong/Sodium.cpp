#include "strong/Sodium.h"

#include <sodium.h>

#include <stdexcept>

namespace strong {

void startSodium()
{
    if (sodium_init() < 0)
        // The programs show it as it is: in Russian, like all they say.
        throw std::runtime_error("библиотека libsodium не запускается: надёжное шифрование недоступно");
}

void wipe(void *data, std::size_t size) noexcept
{
    sodium_memzero(data, size);
}

void wipe(std::string &secret) noexcept
{
    // The whole capacity: what a shorter value left behind is secret too.
    secret.resize(secret.capacity());
    sodium_memzero(secret.data(), secret.size());
    secret.clear();
}

void lockInMemory(void *data, std::size_t size) noexcept
{
    // Refused beyond the limit, or where locking is not allowed at all: the
    // secret is still wiped, which is what matters most.
    (void)sodium_mlock(data, size);
}

void unlockAndWipe(std::string &secret) noexcept
{
    secret.resize(secret.capacity());
    // Wipes before it unlocks.
    (void)sodium_munlock(secret.data(), secret.size());
    secret.clear();
}

} // namespace strong
