/*
 * Reduces what stat() or fstat() reports to a kind, a device and an inode number, so that an open
 * descriptor and a path to the same file give equal values.
 */
#include "cli/FileIdentity.h"

#include <sys/stat.h>

namespace cli {
namespace {

FileIdentity identity(const struct stat &status) noexcept
{
    FileIdentity file;
    file.kind = S_ISREG(status.st_mode)   ? FileIdentity::Kind::Regular
              : S_ISDIR(status.st_mode) ? FileIdentity::Kind::Directory
                                        : FileIdentity::Kind::Other;
    // Inode numbers repeat across file systems; only together with the device do they tell files
    // apart.
    file.volume = static_cast<std::uint64_t>(status.st_dev);
    file.index = static_cast<std::uint64_t>(status.st_ino);
    return file;
}

} // namespace

FileIdentity FileIdentity::of(NativeFile file) noexcept
{
    struct stat status {};
    return fstat(file, &status) == 0 ? identity(status) : FileIdentity{};
}

FileIdentity FileIdentity::ofPath(const std::string &path) noexcept
{
    struct stat status {};
    // stat() follows symbolic links, so a link gets its target's identity; a dangling one gets the
    // default value.
    return stat(path.c_str(), &status) == 0 ? identity(status) : FileIdentity{};
}

} // namespace cli
