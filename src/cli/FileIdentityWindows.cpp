#include "FileIdentity.h"

#include "WideText.h"

#include <windows.h>

namespace cli {

FileIdentity FileIdentity::of(NativeFile file) noexcept
{
    FileIdentity identity;
    switch (GetFileType(file)) {
    case FILE_TYPE_DISK:
        break;
    case FILE_TYPE_UNKNOWN:
        if (GetLastError() != NO_ERROR)
            return identity; // not a file at all: reading or writing it will say so
        [[fallthrough]];
    default:
        identity.kind = Kind::Other;
        return identity;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(file, &information))
        return identity;
    identity.kind = (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? Kind::Directory : Kind::Regular;
    identity.volume = information.dwVolumeSerialNumber;
    identity.index = (std::uint64_t(information.nFileIndexHigh) << 32) | information.nFileIndexLow;
    return identity;
}

FileIdentity FileIdentity::ofPath(const std::string &path) noexcept
{
    // Opening a named pipe to look at it would connect to it as its
    // client, and use up the connection the user meant for the result.
    const std::wstring wide = widen(path);
    if (wide.starts_with(L"\\\\.\\") || wide.starts_with(L"//./")) {
        FileIdentity device;
        device.kind = Kind::Other;
        return device;
    }
    // Attributes only, shared every way: looking must not get in anyone's way.
    const HANDLE file = CreateFileW(wide.c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return {};
    const FileIdentity identity = of(file);
    CloseHandle(file);
    return identity;
}

} // namespace cli
