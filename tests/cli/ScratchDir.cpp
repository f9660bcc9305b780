#include "ScratchDir.h"

#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace clitest {

ScratchDir::ScratchDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "kloverin-cli-test.XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    root_ = pattern;
}

ScratchDir::~ScratchDir()
{
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

std::string ScratchDir::path(std::string_view name) const { return (root_ / name).string(); }

std::string ScratchDir::write(std::string_view name, std::string_view bytes) const
{
    const std::string file = path(name);
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!stream.flush())
        throw std::runtime_error("cannot write " + file);
    return file;
}

std::string ScratchDir::read(std::string_view name) const
{
    std::ifstream stream(path(name), std::ios::binary);
    if (!stream)
        throw std::runtime_error("cannot read " + path(name));
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

bool ScratchDir::exists(std::string_view name) const
{
    return std::filesystem::exists(std::filesystem::symlink_status(root_ / name));
}

std::vector<std::string> ScratchDir::entries() const
{
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(root_))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace clitest
