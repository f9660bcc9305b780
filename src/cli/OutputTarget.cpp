#include "OutputTarget.h"

#include "CliError.h"
#include "Messages.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

namespace cli {
namespace {

bool sameRegularFile(const struct stat &a, const struct stat &b)
{
    return S_ISREG(a.st_mode) && S_ISREG(b.st_mode) && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

OutputTarget::OutputTarget(const std::optional<std::string> &path, const struct stat &input)
{
    struct stat existing {};
    if (!path) {
        if (fstat(STDOUT_FILENO, &existing) == 0 && sameRegularFile(existing, input))
            throw failure(messages::outputIsInput(std::nullopt));
        return;
    }
    path_ = *path;
    replacement_ = path_;
    kind_ = Kind::Atomic;
    // A path that cannot be looked at yet (missing, or below something that
    // is not a folder) is left for the creation to report.
    if (stat(path_.c_str(), &existing) != 0)
        return;
    if (sameRegularFile(existing, input))
        throw failure(messages::outputIsInput(path_));
    if (!S_ISREG(existing.st_mode)) {
        kind_ = Kind::Direct;
    } else if (const std::unique_ptr<char, decltype(&free)> resolved(realpath(path_.c_str(), nullptr), &free);
               resolved) {
        replacement_ = resolved.get();
    }
}

Endpoint OutputTarget::open()
{
    switch (kind_) {
    case Kind::StandardOutput:
        return {STDOUT_FILENO, std::nullopt};
    case Kind::Direct:
        direct_ = FileDescriptor(::open(path_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC));
        if (!direct_.valid())
            throw failure(messages::cannotCreateOutput(path_, errno));
        return {direct_.get(), path_};
    case Kind::Atomic:
        atomic_.emplace(replacement_, path_);
        return {atomic_->fd(), path_};
    }
    return {-1, std::nullopt};
}

void OutputTarget::commit()
{
    if (atomic_)
        atomic_->commit();
    else if (direct_.valid() && direct_.close() != 0)
        throw failure(messages::cannotWrite(path_, errno));
}

} // namespace cli
