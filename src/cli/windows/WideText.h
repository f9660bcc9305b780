#pragma once

// UTF-8, the program's text everywhere, to and from the UTF-16 of Windows'
// wide-character calls (paths, the console). Windows only.

#include <string>
#include <string_view>

namespace cli {

std::wstring widen(std::string_view utf8);

// A path for the wide-character file calls: widened, with every '/' made
// a '\'. Most calls take either slash, ReplaceFileW does not.
std::wstring widePath(std::string_view utf8);
std::string narrow(std::wstring_view utf16);

} // namespace cli
