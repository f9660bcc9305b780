#include "strong/KeyWordForDerivation.h"

#include "codepage/Windows1251.h"

#include <string>
#include <utility>

namespace strong {

SecretText keyWordForDerivation(std::string_view keyCodes)
{
    // Written into room made once, so that no longer string is left behind
    // unwiped; each code takes up to three bytes.
    std::string utf8(3 * keyCodes.size(), '\0');
    utf8.resize(codepage::utf8FromWindows1251(keyCodes.data(), keyCodes.size(), utf8.data()));
    SecretText keyWord(std::move(utf8));
    // A short key word lives in the string itself, so the move copied it.
    wipe(utf8);
    return keyWord;
}

} // namespace strong
