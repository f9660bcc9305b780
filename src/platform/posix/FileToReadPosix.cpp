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
    return {outcome, 0};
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
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return refused(FileToRead::Outcome::NotFound);
    case EACCES:
    case EPERM:
        return refused(FileToRead::Outcome::NoPermission);
    case EISDIR:
        return refused(FileToRead::Outcome::Folder);
    default:
        return {FileToRead::Outcome::Failed, error};
    }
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
    // must not become the program's own. Kept for the reading: a file on a
    // disk reads as ever, and one that would wait says so (readPiece).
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
    if (!file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        const int error = errno;
        ::close(fd);
        return failed(error);
    }
    return {FileToRead::Outcome::Opened, 0};
}

FilePiece readPiece(QFile &file, char *into, std::size_t size)
{
    for (;;) {
        const ssize_t got = ::read(file.handle(), into, size);
        if (got >= 0)
            return {FilePiece::Outcome::Read, std::size_t(got), 0};
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return {FilePiece::Outcome::WouldWait, 0, 0};
        return {FilePiece::Outcome::Failed, 0, errno};
    }
}

} // namespace platform
