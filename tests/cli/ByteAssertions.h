#pragma once

// Compares byte strings of any size without printing megabytes: a failure
// names the first differing offset and the two lengths.

#include <gtest/gtest.h>

#include <string_view>

namespace clitest {

testing::AssertionResult sameBytes(std::string_view actual, std::string_view expected);

} // namespace clitest
