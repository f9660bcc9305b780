#pragma once

// What reading or writing a file throws when it cannot go on: the message
// the user is shown, with the file's full path and what went wrong in the
// program's own Russian words. The command frame shows it as any failure.

#include "platform/FileToRead.h"

#include <QString>

#include <stdexcept>

namespace files {

class FileFailure : public std::runtime_error {
public:
    explicit FileFailure(const QString &message);

    const QString &message() const noexcept { return message_; }

    // The file at `path` could not be opened, for `reason`.
    static FileFailure cannotOpen(const QString &path, const QString &reason);
    // What opening found where a file was expected: a folder, no file, no
    // right to read, or something else that is not a file. Open reads
    // files only: a pipe, a socket or a device may hold the window up
    // waiting for data that never comes, or never end.
    static FileFailure cannotOpen(const QString &path, const platform::FileToRead &opening);
    // A read that failed, or would have waited, told as Open's failure.
    static FileFailure cannotRead(const QString &path, const platform::FilePiece &piece);
    // Save could not make the file at `path`.
    static FileFailure cannotCreate(const QString &path);
    // A file larger than the pane that is to show it.
    static FileFailure overCapacity();
    // A write that did not reach the disk whole.
    static FileFailure writeError();
    // Bytes that are not `encoding` at `offset` of the file at `path`.
    static FileFailure notInEncoding(const QString &path, const QString &encoding, quint64 offset);

private:
    QString message_;
};

} // namespace files
