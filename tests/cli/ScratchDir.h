#pragma once

// A fresh folder for one test, removed with everything in it afterwards.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace clitest {

class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir &) = delete;
    ScratchDir &operator=(const ScratchDir &) = delete;

    std::string path(std::string_view name) const;
    std::string write(std::string_view name, std::string_view bytes) const; // returns the path
    std::string read(std::string_view name) const;
    bool exists(std::string_view name) const;
    // Names of everything in the folder, hidden files included, sorted.
    std::vector<std::string> entries() const;

private:
    std::filesystem::path root_;
};

} // namespace clitest
