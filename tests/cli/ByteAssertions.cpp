/*
 * Finds the first place where two byte strings part and reports it as a GoogleTest result, with
 * both byte values where both strings reach that far.
 */
#include "ByteAssertions.h"

#include <algorithm>

namespace clitest {

testing::AssertionResult sameBytes(std::string_view actual, std::string_view expected)
{
    // Given both ends, std::mismatch stops at the shorter string's end, so a mere prefix fails
    // too.
    const auto [a, e] = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
    if (a == actual.end() && e == expected.end())
        return testing::AssertionSuccess();
    auto failure = testing::AssertionFailure()
        << "lengths " << actual.size() << " and " << expected.size() << ", first difference at byte "
        << (a - actual.begin());
    if (a != actual.end() && e != expected.end())
        failure << " (" << int(static_cast<unsigned char>(*a)) << " instead of "
                << int(static_cast<unsigned char>(*e)) << ")";
    return failure;
}

} // namespace clitest
