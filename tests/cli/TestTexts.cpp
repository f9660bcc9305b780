/*
 * Draws random codes for a key word and turns each LF or CR into 'k', keeping the size.
 */
#include "TestTexts.h"

#include "codepage/Windows1251.h"
#include "support/RandomCodes.h"

namespace clitest {

std::string randomKey(std::mt19937 &random, std::size_t size)
{
    std::string key = testsupport::randomCodes(random, size);
    for (char &c : key)
        if (c == '\n' || c == '\r')
            c = 'k';
    return key;
}

} // namespace clitest
