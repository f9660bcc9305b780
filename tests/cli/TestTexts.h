#pragma once

// Key words and texts for the command's tests.

#include <cstddef>
#include <random>
#include <string>

namespace clitest {

// A Windows-1251 key word of codes 1..255 except LF and CR, which would end
// the key file's first line early.
std::string randomKey(std::mt19937 &random, std::size_t size);

// Windows-1251 bytes of UTF-8 text written in this source.
std::string cp1251(const char *utf8);

} // namespace clitest
