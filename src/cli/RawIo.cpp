#include "RawIo.h"

#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace cli {

std::size_t readSome(int fd, char *buffer, std::size_t capacity)
{
    for (;;) {
        const ssize_t n = ::read(fd, buffer, capacity);
        if (n >= 0)
            return static_cast<std::size_t>(n);
        if (errno != EINTR)
            throw std::system_error(errno, std::generic_category());
    }
}

void writeAll(int fd, const char *data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw std::system_error(errno, std::generic_category());
        }
        if (n == 0) // never for files and pipes; guards the loop all the same
            throw std::system_error(EIO, std::generic_category());
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

} // namespace cli
