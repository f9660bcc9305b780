#include "cli/FileIdentity.h"

#include "cli/windows/WideText.h"

#include <windows.h>

#include <cstring>

namespace cli {
namespace {

// The 128-bit file id and the volume, where the file system gives them
// (Windows 8 and later); the 64-bit file index before that.
bool readIds(HANDLE file, FileIdentity &identity)
{
    FILE_ID_INFO id{};
    if (GetFileInformationByHandleEx(file, FileIdInfo, &id, sizeof id)) {
        static_assert(sizeof id.FileId.Identifier == 2 * sizeof(std::uint64_t));
        std::memcpy(&identity.index, id.FileId.Identifier, sizeof identity.index);
        std::memcpy(&identity.indexHigh, id.FileId.Identifier + sizeof identity.index, sizeof identity.indexHigh);
        if (id.VolumeSerialNumber != 0)
            identity.volume = id.VolumeSerialNumber;
        return true;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(file, &information))
        return false;
    identity.index = (std::uint64_t(information.nFileIndexHigh) << 32) | information.nFileIndexLow;
    identity.volume = information.dwVolumeSerialNumber;
    return true;
}

} // namespace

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
    FILE_STANDARD_INFO standard{};
    if (!GetFileInformationByHandleEx(file, FileStandardInfo, &standard, sizeof standard) || !readIds(file, identity))
        return {};
    identity.kind = standard.Directory ? Kind::Directory : Kind::Regular;
    return identity;
}

FileIdentity FileIdentity::ofPath(const std::string &path) noexcept
{
    // Opening a named pipe to look at it would connect to it as its
    // client, and use up the connection the user meant for the result.
    const std::wstring wide = widePath(path);
    if (wide.starts_with(L"\\\\.\\")) {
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
