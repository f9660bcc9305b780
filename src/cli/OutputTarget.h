#pragma once

// Where the result goes, decided before the key word is asked for and
// before anything is written:
// - the standard output (no -o, or "-o -"): written as it comes;
// - an existing file that is not a regular one (/dev/null, a FIFO): written
//   into directly, since it cannot be replaced by renaming;
// - a regular or new file: through an AtomicOutputFile; a symbolic link to
//   a regular file keeps pointing to the result.
// A regular file that is the input itself is refused.

#include "AtomicOutputFile.h"
#include "FileDescriptor.h"
#include "StreamCipher.h"

#include <sys/stat.h>

#include <optional>
#include <string>

namespace cli {

class OutputTarget {
public:
    // `input` is the fstat() of the input. Throws CliError.
    OutputTarget(const std::optional<std::string> &path, const struct stat &input);

    // Creates the file (or its temporary). Throws CliError.
    Endpoint open();

    // The result is complete: put it in place. Throws CliError.
    void commit();

private:
    enum class Kind { StandardOutput, Direct, Atomic };

    Kind kind_ = Kind::StandardOutput;
    std::string path_;        // as the user gave it
    std::string replacement_; // the file an atomic output replaces
    FileDescriptor direct_;
    std::optional<AtomicOutputFile> atomic_;
};

} // namespace cli
