#pragma once

// Opening a file to read it whole, on the interface thread, without ever
// waiting: a FIFO or a named pipe would hold the thread in the opening or
// the reading until a writer came, a terminal or a serial port until input
// came, and a device such as /dev/zero has no end. So only a file on a
// disk is opened; what it is is asked of the opened file itself, so that
// nothing can be put in its place between the question and the reading.

#include <QString>

class QFile;

namespace platform {

struct FileToRead {
    enum class Outcome {
        Opened,  // the file given reads it
        Failed,  // `error` says why, in the system's words
        Folder,
        Pipe,    // a FIFO or a named pipe
        Socket,
        Device,  // a terminal, a console, a serial port, /dev/zero, ...
    };
    Outcome outcome = Outcome::Failed;
    QString error;
};

// Opens `file` on the file `name` names; `name` may hold bytes that are
// not UTF-8 (platform/FileNameBytes.h).
FileToRead openToRead(const QString &name, QFile &file);

} // namespace platform
