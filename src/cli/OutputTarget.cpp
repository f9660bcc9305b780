#include "cli/OutputTarget.h"

#include "cli/CliMessages.h"
#include "cli/CommandFailure.h"
#include "cli/RawIo.h"

#include <cerrno>
#include <system_error>

namespace cli {

OutputTarget::OutputTarget(const std::optional<std::string> &path, const FileIdentity &input,
                           const FileIdentity &keyFile)
{
    if (!path) {
        if (FileIdentity::of(standardOutput()).sameRegularFile(input))
            throw failure(messages::outputIsInput(std::nullopt));
        return;
    }
    path_ = *path;
    kind_ = Kind::Atomic;
    // A path that cannot be looked at yet (missing, or below something that
    // is not a folder) is left for the creation to report.
    const FileIdentity existing = FileIdentity::ofPath(path_);
    if (existing.sameRegularFile(input))
        throw failure(messages::outputIsInput(path_));
    // The result would replace the key word's only copy, after the key was
    // read: the run would succeed and the text could never be decrypted.
    if (existing.sameRegularFile(keyFile))
        throw failure(messages::outputIsKeyFile(path_));
    if (existing.kind == FileIdentity::Kind::Directory)
        throw failure(messages::cannotCreateOutput(path_, EISDIR));
    if (existing.kind == FileIdentity::Kind::Other)
        kind_ = Kind::Direct;
}

Endpoint OutputTarget::open()
{
    switch (kind_) {
    case Kind::StandardOutput:
        return {standardOutput(), std::nullopt};
    case Kind::Direct:
        try {
            direct_ = openExistingForWriting(path_);
        } catch (const std::system_error &e) {
            throw failure(messages::cannotCreateOutput(path_, e.code().value()));
        }
        return {direct_.get(), path_};
    case Kind::Atomic:
        atomic_.emplace(path_, path_);
        return {atomic_->file(), path_};
    }
    return {kNoFile, std::nullopt};
}

void OutputTarget::commit()
{
    if (atomic_) {
        atomic_->commit();
    } else if (direct_.valid()) {
        if (const int error = direct_.close(); error != 0)
            throw failure(messages::cannotWrite(path_, error));
    }
}

} // namespace cli
