#pragma once

// What a file is, and which one: enough to refuse an output that is the
// input itself (the same file under another name, a link, or the shell's
// `>>`), and to tell files that can be replaced from devices and folders.
// On POSIX the device and inode number, on Windows the volume serial
// number and the 128-bit file id (posix/FileIdentityPosix.cpp,
// windows/FileIdentityWindows.cpp).

#include "cli/FileHandle.h"

#include <cstdint>
#include <optional>
#include <string>

namespace cli {

struct FileIdentity {
    enum class Kind {
        Unknown, // missing, or not to be looked at
        Regular,
        Directory,
        Other, // a device, a pipe, a console
    };

    Kind kind = Kind::Unknown;
    // None where the system would not tell (Wine, for a standard handle it
    // inherited); the file id alone decides then, and a match refuses.
    std::optional<std::uint64_t> volume;
    std::uint64_t index = 0;
    std::uint64_t indexHigh = 0;

    static FileIdentity of(NativeFile file) noexcept;
    // Follows symbolic links.
    static FileIdentity ofPath(const std::string &path) noexcept;

    bool sameRegularFile(const FileIdentity &other) const noexcept
    {
        return kind == Kind::Regular && other.kind == Kind::Regular && index == other.index
            && indexHigh == other.indexHigh && (!volume || !other.volume || *volume == *other.volume);
    }

    // The same file, or the same pipe or device where the system numbers
    // them (POSIX does; Windows leaves them unnumbered, and they never match).
    bool sameSource(const FileIdentity &other) const noexcept
    {
        return sameRegularFile(other)
            || (kind == Kind::Other && other.kind == Kind::Other && volume && other.volume
                && *volume == *other.volume && index == other.index && indexHigh == other.indexHigh);
    }
};

} // namespace cli
