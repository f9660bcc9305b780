#include "cli/RawIo.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace cli {
namespace {

[[noreturn]] void throwErrno() { throw std::system_error(errno, std::generic_category()); }

} // namespace

int closeFile(NativeFile file) noexcept { return ::close(file) == 0 ? 0 : errno; }

NativeFile standardInput() noexcept { return STDIN_FILENO; }

NativeFile standardOutput() noexcept { return STDOUT_FILENO; }

bool isTerminal(NativeFile file) noexcept { return isatty(file) == 1; }

// A standard descriptor the caller left closed (`>&-`) would be the number
// the next open() returns, and the input file would pass for stdout. Each
// gets /dev/null opened the wrong way round instead: it keeps the number
// taken, and reading or writing it still fails with EBADF as if closed.
void prepareStandardStreams() noexcept
{
    for (const auto &[fd, placeholderFlags] :
         {std::pair{STDIN_FILENO, O_WRONLY}, {STDOUT_FILENO, O_RDONLY}, {STDERR_FILENO, O_RDONLY}}) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // The lower numbers are taken by now, so this one is the lowest free.
        const int placeholder = ::open("/dev/null", placeholderFlags);
        if (placeholder >= 0 && placeholder != fd)
            ::close(placeholder);
    }
}

FileHandle openForReading(const std::string &path)
{
    FileHandle file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.valid())
        throwErrno();
    return file;
}

FileHandle openExistingForWriting(const std::string &path)
{
    FileHandle file(::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC));
    if (!file.valid())
        throwErrno();
    return file;
}

std::size_t readSome(NativeFile file, char *buffer, std::size_t capacity)
{
    for (;;) {
        const ssize_t n = ::read(file, buffer, capacity);
        if (n >= 0)
            return static_cast<std::size_t>(n);
        if (errno != EINTR)
            throwErrno();
    }
}

void writeAll(NativeFile file, const char *data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(file, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throwErrno();
        }
        if (n == 0) // never for files and pipes; guards the loop all the same
            throw std::system_error(EIO, std::generic_category());
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

} // namespace cli
