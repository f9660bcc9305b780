#include "platform/FileToRead.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <string>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace platform {
namespace {

// The name for the wide-character calls, as the toolkit's own opening gives
// it: as it is (a device's or a pipe's name, \\.\..., included), and one as
// long as MAX_PATH or longer whole, with the prefix that lifts the limit.
std::wstring systemName(const QString &name)
{
    QString path = QDir::toNativeSeparators(name);
    if (path.size() >= MAX_PATH) {
        path = QDir::toNativeSeparators(QFileInfo(name).absoluteFilePath());
        path = path.startsWith(QStringLiteral("\\\\")) ? QStringLiteral("\\\\?\\UNC\\") + path.mid(2)
                                                     : QStringLiteral("\\\\?\\") + path;
    }
    return path.toStdWString();
}

FileToRead failed(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
        return {FileToRead::Outcome::NotFound, 0};
    case ERROR_ACCESS_DENIED:
        return {FileToRead::Outcome::NoPermission, 0};
    default:
        return {FileToRead::Outcome::Failed, int(error)};
    }
}

} // namespace

FileToRead openToRead(const QString &name, QFile &file)
{
    // Shared as the toolkit's own opening shares a file.
    const std::wstring path = systemName(name);
    const HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        const DWORD attributes = GetFileAttributesW(path.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
            return {FileToRead::Outcome::Folder, 0};
        return failed(error);
    }
    // A named pipe waits for its writer, a console (CON) or a serial port
    // for input.
    switch (GetFileType(handle)) {
    case FILE_TYPE_DISK:
        break;
    case FILE_TYPE_PIPE:
        CloseHandle(handle);
        return {FileToRead::Outcome::Pipe, 0};
    default:
        CloseHandle(handle);
        return {FileToRead::Outcome::Device, 0};
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        CloseHandle(handle);
        return {FileToRead::Outcome::Failed, EMFILE};
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        const int error = errno;
        _close(fd);
        return {FileToRead::Outcome::Failed, error};
    }
    return {FileToRead::Outcome::Opened, 0};
}

FilePiece readPiece(QFile &file, char *into, std::size_t size)
{
    // A file on a disk, the only kind opened, never waits to be read.
    const qint64 got = file.read(into, qint64(size));
    if (got < 0)
        return {FilePiece::Outcome::Failed, 0, errno};
    return {FilePiece::Outcome::Read, std::size_t(got), 0};
}

} // namespace platform
