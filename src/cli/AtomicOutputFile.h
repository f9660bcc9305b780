#pragma once

// A regular output file that appears whole or not at all: the result goes
// to a temporary file beside it (".NAME.XXXXXX"), which is synced and put
// in place of NAME only by commit(). Until then an earlier NAME stays as it
// was; an error, an exception or an interruption removes the temporary
// file. What the earlier NAME had besides its contents stays with the
// result as far as the system allows:
// - POSIX (posix/AtomicOutputFilePosix.cpp): renamed over NAME; the permission
//   bits are kept, and the owner and group where the process may set them;
//   hard links are not.
// - Windows (windows/AtomicOutputFileWindows.cpp): ReplaceFileW keeps the replaced
//   file's attributes, security descriptor (ACL) and creation time; a new
//   NAME is moved into place with MoveFileExW.

#include "cli/FileHandle.h"

#include <string>

namespace cli {

class AtomicOutputFile {
public:
    // `target` is the file to replace, `displayName` how the user named it.
    // Throws CommandFailure when the temporary file cannot be created.
    AtomicOutputFile(std::string target, std::string displayName);
    ~AtomicOutputFile();
    AtomicOutputFile(const AtomicOutputFile &) = delete;
    AtomicOutputFile &operator=(const AtomicOutputFile &) = delete;

    NativeFile file() const noexcept { return file_.get(); }

    // Throws CommandFailure; the temporary file is gone then and the target as
    // it was.
    void commit();

private:
    void discard() noexcept;

    std::string target_;
    std::string displayName_;
    std::string temporary_;
    FileHandle file_;
    bool done_ = false;
};

} // namespace cli
