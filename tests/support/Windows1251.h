#pragma once

// Windows-1251 texts written readably, as UTF-8, in a test's source.

#include "codepage/Utf8ToWindows1251.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace testsupport {

// The Windows-1251 bytes of a UTF-8 text. A character the code page lacks
// would silently become "?": it is the test's own mistake, and said so.
inline std::string windows1251(std::string_view utf8)
{
    codepage::ConvertedText converted = codepage::windows1251FromUtf8(utf8);
    if (converted.replaced != 0)
        throw std::invalid_argument("not a Windows-1251 text: " + std::string(utf8));
    return std::move(converted.text);
}

} // namespace testsupport
