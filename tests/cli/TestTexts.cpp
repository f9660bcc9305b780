#include "TestTexts.h"

#include "codepage/Utf8ToWindows1251.h"
#include "codepage/Windows1251.h"
#include "support/RandomCodes.h"

#include <stdexcept>

namespace clitest {

std::string randomKey(std::mt19937 &random, std::size_t size)
{
    std::string key = testsupport::randomCodes(random, size);
    for (char &c : key)
        if (c == '\n' || c == '\r')
            c = 'k';
    return key;
}

std::string cp1251(const char *utf8)
{
    auto converted = codepage::windows1251FromUtf8(utf8);
    if (converted.replaced != 0)
        throw std::invalid_argument("not Windows-1251 text");
    return converted.text;
}

} // namespace clitest
