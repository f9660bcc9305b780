#pragma once

// The few things every user of libsodium here needs: the library started
// once, and secrets wiped where they are given up.

#include <cstddef>
#include <string>

namespace strong {

// Starts libsodium (any number of times, from any thread). Throws
// std::runtime_error, its message in Russian for the user, where it cannot
// start: no strong letter is made or read without it.
void startSodium();

// Overwrites `size` bytes at `data` with zeros in a way the compiler keeps.
void wipe(void *data, std::size_t size) noexcept;
// The same for a string's whole buffer, then empties it.
void wipe(std::string &secret) noexcept;

// Keeps the pages of `size` bytes at `data` out of swap where the system
// lets the program lock that much (a limit of a few MiB is usual); where it
// does not, the secret is only wiped. A later unlockAndWipe gives them up.
void lockInMemory(void *data, std::size_t size) noexcept;
// Wipes a string's whole buffer locked by lockInMemory, lets its pages go to
// swap again, and empties it.
void unlockAndWipe(std::string &secret) noexcept;

} // namespace strong
