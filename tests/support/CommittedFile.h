#pragma once

// A file of the checkout (a fixture, a committed model) read whole, named by
// its UTF-8 path: on Windows a narrow name is read in the system's code
// page, where a checkout's Cyrillic folder has no letters. Empty where it
// cannot be read.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace testsupport {

inline std::string committedFileBytes(std::string_view utf8Path)
{
    const std::u8string path(reinterpret_cast<const char8_t *>(utf8Path.data()), utf8Path.size());
    std::ifstream file(std::filesystem::path(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

} // namespace testsupport
