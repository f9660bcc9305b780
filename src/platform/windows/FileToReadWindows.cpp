#include "platform/FileToRead.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace platform {

FileToRead openToRead(const QString &name, QFile &file)
{
    // The wide name, as the system holds it; shared as the toolkit's own
    // opening shares a file.
    const HANDLE handle = CreateFileW(reinterpret_cast<const wchar_t *>(name.utf16()), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        const DWORD attributes = GetFileAttributesW(reinterpret_cast<const wchar_t *>(name.utf16()));
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
            return {FileToRead::Outcome::Folder, {}};
        return {FileToRead::Outcome::Failed, qt_error_string(int(error))};
    }
    // A named pipe waits for its writer, a console (CON) or a serial port
    // for input.
    switch (GetFileType(handle)) {
    case FILE_TYPE_DISK:
        break;
    case FILE_TYPE_PIPE:
        CloseHandle(handle);
        return {FileToRead::Outcome::Pipe, {}};
    default:
        CloseHandle(handle);
        return {FileToRead::Outcome::Device, {}};
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        CloseHandle(handle);
        return {FileToRead::Outcome::Failed, qt_error_string(EMFILE)};
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        _close(fd);
        return {FileToRead::Outcome::Failed, file.errorString()};
    }
    return {FileToRead::Outcome::Opened, {}};
}

} // namespace platform
