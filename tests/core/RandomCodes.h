#pragma once

// Random texts for property tests. The generators are seeded by the caller,
// so a failure repeats exactly.

#include <cstddef>
#include <random>
#include <string>

namespace testsupport {

// Codes 1..255: what a text taken from a pane can hold (never code 0).
inline std::string randomCodes(std::mt19937 &random, std::size_t length)
{
    std::uniform_int_distribution<int> code(1, 255);
    std::string text(length, '\0');
    for (char &c : text)
        c = static_cast<char>(code(random));
    return text;
}

// Any byte 0..255.
inline std::string randomBytes(std::mt19937 &random, std::size_t length)
{
    std::uniform_int_distribution<int> byte(0, 255);
    std::string text(length, '\0');
    for (char &c : text)
        c = static_cast<char>(byte(random));
    return text;
}

} // namespace testsupport
