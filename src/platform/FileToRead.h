#pragma once

// Opening a file to read it whole, on the interface thread, without ever
// waiting: a FIFO or a named pipe would hold the thread in the opening or
// the reading until a writer came, a terminal or a serial port until input
// came, and a device such as /dev/zero has no end. So only a file on a
// disk is opened; what it is is asked of the opened file itself, so that
// nothing can be put in its place between the question and the reading.
// Some files the system calls regular wait all the same when read
// (/proc/kmsg until the kernel speaks): their reading says so at once
// instead of waiting.

#include <QString>

#include <cstddef>

class QFile;

namespace platform {

struct FileToRead {
    enum class Outcome {
        Opened,       // the file given reads it
        NotFound,     // no such file, or a folder on its path missing
        NoPermission, // the user may not read it
        Failed,       // for another reason: `error` is the system's number
        Folder,
        Pipe,         // a FIFO or a named pipe
        Socket,
        Device,       // a terminal, a console, a serial port, /dev/zero, ...
    };
    Outcome outcome = Outcome::Failed;
    int error = 0;
};

// Opens `file` on the file `name` names; `name` may hold bytes that are
// not UTF-8 (platform/FileNameBytes.h).
FileToRead openToRead(const QString &name, QFile &file);

// What one read of a file opened by openToRead gave.
struct FilePiece {
    enum class Outcome {
        Read,      // `size` bytes, none at the end
        WouldWait, // the file has nothing to give now, and may never have
        Failed,    // `error` is the system's number
    };
    Outcome outcome = Outcome::Failed;
    std::size_t size = 0;
    int error = 0;
};

// Reads up to `size` bytes of `file` into `into`.
FilePiece readPiece(QFile &file, char *into, std::size_t size);

} // namespace platform
