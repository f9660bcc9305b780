#include "TestTexts.h"

#include "Windows1251.h"

#include <stdexcept>

namespace clitest {

std::string randomText(std::mt19937 &random, std::size_t size)
{
    std::uniform_int_distribution<int> code(1, 255);
    std::string text(size, '\0');
    for (char &c : text)
        c = static_cast<char>(code(random));
    return text;
}

std::string randomKey(std::mt19937 &random, std::size_t size)
{
    std::string key = randomText(random, size);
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
