#pragma once

// Every code a text can hold, 1..255 in order: the fixture for "nothing is
// lost or changed on the way", whatever the way.

#include <string>

namespace testsupport {

inline std::string everyCode()
{
    std::string text;
    for (int code = 1; code <= 255; ++code)
        text.push_back(static_cast<char>(code));
    return text;
}

} // namespace testsupport
