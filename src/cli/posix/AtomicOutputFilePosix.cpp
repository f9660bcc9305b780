#include "cli/AtomicOutputFile.h"

#include "cli/CliMessages.h"
#include "cli/CommandFailure.h"
#include "cli/Interruption.h"
#include "cli/TemporaryName.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

namespace cli {
namespace {

mode_t currentUmask() noexcept
{
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

// mkstemp makes the file private (0600), and it stays so while it is
// written. A new result gets the mode of any
// newly created file; a replacing one that of the file it replaces, so
// that a private file stays private. The owner and group go first, since
// changing them may clear mode bits; the special bits are not kept.
void takeOverAttributes(int file, const std::string &target) noexcept
{
    struct stat replaced {};
    if (stat(target.c_str(), &replaced) != 0 || !S_ISREG(replaced.st_mode)) {
        fchmod(file, 0666 & ~currentUmask());
        return;
    }
    mode_t mode = replaced.st_mode & 0777;
    // Only root may give a file away; an owner may still pick one of its
    // own groups. Where the group cannot be kept, its rights go with it
    // rather than passing to another group.
    if (fchown(file, replaced.st_uid, replaced.st_gid) != 0
        && fchown(file, static_cast<uid_t>(-1), replaced.st_gid) != 0)
        mode &= ~mode_t(S_IRWXG);
    fchmod(file, mode);
}

// A symbolic link to a regular file keeps pointing to the result: the file
// it points to is the one replaced.
std::string resolved(const std::string &target)
{
    const std::unique_ptr<char, decltype(&free)> path(realpath(target.c_str(), nullptr), &free);
    return path ? std::string(path.get()) : target;
}

std::string folderOf(const std::string &path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

} // namespace

AtomicOutputFile::AtomicOutputFile(std::string target, std::string displayName)
    : target_(resolved(target)), displayName_(std::move(displayName))
{
    const auto slash = target_.rfind('/');
    const std::string base = slash == std::string::npos ? target_ : target_.substr(slash + 1);
    if (base.empty())
        throw failure(messages::cannotCreateOutput(displayName_, EISDIR));
    const long nameMax = pathconf(folderOf(target_).c_str(), _PC_NAME_MAX);
    temporary_ = (slash == std::string::npos ? "" : target_.substr(0, slash + 1))
        + temporaryName(base, "XXXXXX", nameMax > 0 ? std::size_t(nameMax) : 255);

    // Created and registered for removal as one step, so that no signal
    // can fall between the two and leave the file behind.
    interruption::Hold hold;
    file_ = FileHandle(mkostemp(temporary_.data(), O_CLOEXEC));
    if (!file_.valid())
        throw failure(messages::cannotCreateOutput(displayName_, errno));
    if (!interruption::guardFile(temporary_, file_.get())) {
        file_.reset();
        unlink(temporary_.c_str());
        throw failure(messages::cannotCreateOutput(displayName_, ENAMETOOLONG));
    }
}

AtomicOutputFile::~AtomicOutputFile() { discard(); }

void AtomicOutputFile::commit()
{
    // Only the complete file gets its final mode: until then the text
    // written so far stays private.
    takeOverAttributes(file_.get(), target_);
    int error = 0;
    if (fsync(file_.get()) != 0)
        error = errno;
    else
        error = file_.close();
    if (error == 0) {
        interruption::Hold hold;
        if (rename(temporary_.c_str(), target_.c_str()) != 0) {
            error = errno;
        } else {
            done_ = true;
            interruption::releaseFile();
        }
    }
    if (error != 0) {
        discard();
        throw failure(messages::cannotWrite(displayName_, error));
    }
    // Makes the rename itself survive a crash; the result is in place
    // already, so a failure here changes nothing for the user.
    const int folder = ::open(folderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        fsync(folder);
        ::close(folder);
    }
}

void AtomicOutputFile::discard() noexcept
{
    if (done_)
        return;
    interruption::Hold hold;
    file_.reset();
    unlink(temporary_.c_str());
    interruption::releaseFile();
    done_ = true;
}

} // namespace cli
