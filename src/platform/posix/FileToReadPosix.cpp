#include "platform/FileToRead.h"

#include "platform/FileNameBytes.h"

#include <QFile>

#include <cerrno>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

FileToRead refused(FileToRead::Outcome outcome)
{
    return {outcome, {}};
}

// What the file's type makes of it; nothing for a regular file.
std::optional<FileToRead::Outcome> refusal(mode_t mode)
{
    if (S_ISREG(mode))
        return std::nullopt;
    if (S_ISDIR(mode))
        return FileToRead::Outcome::Folder;
    if (S_ISFIFO(mode))
        return FileToRead::Outcome::Pipe;
    if (S_ISSOCK(mode))
        return FileToRead::Outcome::Socket;
    return FileToRead::Outcome::Device;
}

FileToRead failed(int error)
{
    return {FileToRead::Outcome::Failed, qt_error_string(error)};
}

} // namespace

FileToRead openToRead(const QString &name, QFile &file)
{
    const std::string bytes = fileNameBytes(name);
    // Asked first so that a device is not even opened: opening one may
    // act (a tape rewinds, a watchdog starts counting).
    struct stat status {};
    if (::stat(bytes.c_str(), &status) == 0) {
        if (const auto outcome = refusal(status.st_mode))
            return refused(*outcome);
    }
    // Without O_NONBLOCK a FIFO's opening waits for a writer; a terminal
    // must not become the program's own.
    const int fd = ::open(bytes.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return failed(errno);
    // The answer that counts: the name may have been given to something
    // else since it was asked.
    if (::fstat(fd, &status) != 0) {
        const int error = errno;
        ::close(fd);
        return failed(error);
    }
    if (const auto outcome = refusal(status.st_mode)) {
        ::close(fd);
        return refused(*outcome);
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        const int error = errno;
        ::close(fd);
        return failed(error);
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {FileToRead::Outcome::Failed, file.errorString()};
    }
    return {FileToRead::Outcome::Opened, {}};
}

} // namespace platform
