#pragma once

// Key words and texts for the command's tests.

#include "support/Windows1251.h"

#include <cstddef>
#include <random>
#include <string>

namespace clitest {

// A Windows-1251 key word of codes 1..255 except LF and CR, which would end
// the key file's first line early.
std::string randomKey(std::mt19937 &random, std::size_t size);

using testsupport::windows1251;

} // namespace clitest
