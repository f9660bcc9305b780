#pragma once

// The system's file calls as the stream needs them, the same on every
// system: interrupted calls are retried, short writes are finished, and a
// failure arrives as a std::system_error holding an errno value (Windows'
// own errors are translated, see windows/WindowsError.h). Paths are UTF-8, as the
// command line gave them. Everything here is bytes: no line-end or code
// page translation anywhere.
//
// posix/RawIoPosix.cpp and windows/RawIoWindows.cpp hold the two implementations.

#include "cli/FileHandle.h"

#include <cstddef>
#include <string>

namespace cli {

NativeFile standardInput() noexcept;
NativeFile standardOutput() noexcept;

// A terminal or console, where binary bytes would come out mangled.
bool isTerminal(NativeFile file) noexcept;

// Run once before any file is opened (see the POSIX implementation).
void prepareStandardStreams() noexcept;

// Folders open too, so that the caller can tell them apart. Throws
// std::system_error.
FileHandle openForReading(const std::string &path);

// An existing file that is not a regular one (a device, a pipe), written
// into as it is. Throws std::system_error.
FileHandle openExistingForWriting(const std::string &path);

// Up to `capacity` bytes; 0 only at the end of the input.
std::size_t readSome(NativeFile file, char *buffer, std::size_t capacity);

// `capacity` bytes, fewer only at the end of the input.
inline std::size_t readFull(NativeFile file, char *buffer, std::size_t capacity)
{
    std::size_t size = 0;
    for (std::size_t n = 1; n != 0 && size < capacity; size += n)
        n = readSome(file, buffer + size, capacity - size);
    return size;
}

void writeAll(NativeFile file, const char *data, std::size_t size);

} // namespace cli
