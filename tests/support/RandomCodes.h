#pragma once

// Random texts for the tests and benchmarks. The generator is seeded by the
// caller, so a failure repeats exactly.

#include <cstddef>
#include <random>
#include <string>

namespace testsupport {

// Codes lowest..255. From 1, the default: what a text taken from a pane can
// hold, every text the cipher accepts.
inline std::string randomCodes(std::mt19937 &random, std::size_t length, int lowest = 1)
{
    std::uniform_int_distribution<int> code(lowest, 255);
    std::string text(length, '\0');
    for (char &c : text)
        c = static_cast<char>(code(random));
    return text;
}

// Any byte 0..255.
inline std::string randomBytes(std::mt19937 &random, std::size_t length)
{
    return randomCodes(random, length, 0);
}

} // namespace testsupport
