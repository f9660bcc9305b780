#pragma once

// Where the result goes, decided before the key word is asked for and
// before anything is written:
// - the standard output (no -o, or "-o -"): written as it comes;
// - an existing file that is not a regular one (/dev/null or a FIFO, NUL or
//   a named pipe): written into directly, since it cannot be replaced;
// - a regular or new file: through an AtomicOutputFile.
// A regular file that is the input itself or the key file is refused, and
// so is a folder.

#include "cli/AtomicOutputFile.h"
#include "cli/CipherPipeline.h"
#include "cli/FileHandle.h"
#include "cli/FileIdentity.h"

#include <optional>
#include <string>

namespace cli {

class OutputTarget {
public:
    // `input` is the identity of the open input, `keyFile` that of the key
    // file (FileIdentity{} without one). Throws CommandFailure.
    OutputTarget(const std::optional<std::string> &path, const FileIdentity &input, const FileIdentity &keyFile);

    // Creates the file (or its temporary). Throws CommandFailure.
    Endpoint open();

    // The result is complete: put it in place. Throws CommandFailure.
    void commit();

private:
    enum class Kind { StandardOutput, Direct, Atomic };

    Kind kind_ = Kind::StandardOutput;
    std::string path_; // as the user gave it
    FileHandle direct_;
    std::optional<AtomicOutputFile> atomic_;
};

} // namespace cli
