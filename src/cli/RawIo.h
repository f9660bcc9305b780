#pragma once

// read() and write() as the stream needs them: interrupted calls are
// retried, short writes are finished, and a failure arrives as a
// std::system_error holding errno.

#include <cstddef>

namespace cli {

// Up to `capacity` bytes; 0 only at the end of the input.
std::size_t readSome(int fd, char *buffer, std::size_t capacity);

void writeAll(int fd, const char *data, std::size_t size);

} // namespace cli
