#pragma once

// Owns an open file of the system and closes it once: a descriptor on
// POSIX, a HANDLE on Windows. The program's own parts pass files around as
// NativeFile and never look inside.

#include <cstdint>
#include <utility>

namespace cli {

#ifdef _WIN32
using NativeFile = void *; // HANDLE
// INVALID_HANDLE_VALUE, without <windows.h> in every part.
inline const NativeFile kNoFile = reinterpret_cast<NativeFile>(std::intptr_t(-1));
#else
using NativeFile = int;
inline constexpr NativeFile kNoFile = -1;
#endif

// 0, or the errno value of the failure (RawIo's platform files).
int closeFile(NativeFile file) noexcept;

class FileHandle {
public:
    FileHandle() = default;
    explicit FileHandle(NativeFile file) noexcept : file_(file) {}
    FileHandle(FileHandle &&other) noexcept : file_(std::exchange(other.file_, kNoFile)) {}
    FileHandle &operator=(FileHandle &&other) noexcept
    {
        if (this != &other) {
            reset();
            file_ = std::exchange(other.file_, kNoFile);
        }
        return *this;
    }
    FileHandle(const FileHandle &) = delete;
    FileHandle &operator=(const FileHandle &) = delete;
    ~FileHandle() { reset(); }

    NativeFile get() const noexcept { return file_; }
    bool valid() const noexcept { return file_ != kNoFile; }

    // Closes now and returns 0 or the errno value: on some file systems
    // closing is where a failed delayed write shows up.
    int close() noexcept { return closeFile(std::exchange(file_, kNoFile)); }

    void reset() noexcept
    {
        if (valid())
            closeFile(std::exchange(file_, kNoFile));
    }

private:
    NativeFile file_ = kNoFile;
};

} // namespace cli
