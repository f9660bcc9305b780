/*
 * Both directions call the system twice: once without a buffer to learn the length, then again to
 * fill a string of exactly that size.
 */
#include "cli/windows/WideText.h"

#include <windows.h>

#include <algorithm>

namespace cli {

std::wstring widen(std::string_view utf8)
{
    // The conversion call takes a length of 0 for an error, so empty text never reaches it.
    if (utf8.empty())
        return {};
    const int size = static_cast<int>(utf8.size());
    // With flags of 0, malformed bytes do not fail the call but become U+FFFD.
    std::wstring wide(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), static_cast<int>(wide.size()));
    return wide;
}

std::wstring widePath(std::string_view utf8)
{
    std::wstring path = widen(utf8);
    std::replace(path.begin(), path.end(), L'/', L'\\');
    return path;
}

std::string narrow(std::wstring_view utf16)
{
    if (utf16.empty())
        return {};
    const int size = static_cast<int>(utf16.size());
    std::string text(
        static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr)),
        '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, text.data(), static_cast<int>(text.size()), nullptr, nullptr);
    return text;
}

} // namespace cli
