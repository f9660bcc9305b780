#pragma once

// A regular output file that appears whole or not at all: the result goes
// to a temporary file beside it (".NAME.XXXXXX"), which is synced and
// renamed over NAME only by commit(). Until then an earlier NAME stays as
// it was; an error, an exception or an interrupting signal removes the
// temporary file. Of an earlier NAME the permission bits are kept, and the
// owner and group where the process may set them; hard links are not.

#include "FileDescriptor.h"

#include <string>

namespace cli {

class AtomicOutputFile {
public:
    // `target` is the file to replace, `displayName` how the user named it.
    // Throws CliError when the temporary file cannot be created.
    AtomicOutputFile(std::string target, std::string displayName);
    ~AtomicOutputFile();
    AtomicOutputFile(const AtomicOutputFile &) = delete;
    AtomicOutputFile &operator=(const AtomicOutputFile &) = delete;

    int fd() const noexcept { return file_.get(); }

    // Throws CliError; the temporary file is gone then and the target as
    // it was.
    void commit();

private:
    void takeOverAttributes() noexcept;
    void discard() noexcept;

    std::string target_;
    std::string displayName_;
    std::string directory_;
    std::string temporary_;
    FileDescriptor file_;
    bool done_ = false;
};

} // namespace cli
