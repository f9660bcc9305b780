#pragma once

// The failures of a file that cannot be opened or created, worded for the
// user: the file's full path and the system's own description of the error.

#include "commands/CommandFailure.h"
#include "files/EscapedName.h"
#include "platform/FileToRead.h"

#include <QFileDevice>
#include <QFileInfo>

#include <cerrno>

namespace files {

// The toolkit refuses a folder in words of its own; the user is told what
// the system says of it, as for every other failure.
inline QString reason(const QString &path, const QFileDevice &file)
{
    return QFileInfo(path).isDir() ? qt_error_string(EISDIR) : file.errorString();
}

inline CommandFailure cannotOpen(const QString &path, const QString &reason)
{
    return CommandFailure(QStringLiteral("Cannot open file \"%1\". %2").arg(escapedFullPath(path), reason));
}

inline CommandFailure cannotOpen(const QString &path, const QFileDevice &file)
{
    return cannotOpen(path, reason(path, file));
}

// What opening found where a file was expected: a folder in the system's
// words, anything else that is not a file in the program's own. Open reads
// files only: a pipe, a socket or a device may hold the window up waiting
// for data that never comes, or never end.
inline CommandFailure cannotOpen(const QString &path, const platform::FileToRead &opening)
{
    const auto notAFile = [&path](const QString &what) {
        return cannotOpen(path, QStringLiteral("Это не файл, а %1: «Открыть» открывает только файлы").arg(what));
    };
    using Outcome = platform::FileToRead::Outcome;
    switch (opening.outcome) {
    case Outcome::Folder:
        return cannotOpen(path, qt_error_string(EISDIR));
    case Outcome::Pipe:
        return notAFile(QStringLiteral("именованный канал"));
    case Outcome::Socket:
        return notAFile(QStringLiteral("сокет"));
    case Outcome::Device:
        return notAFile(QStringLiteral("устройство"));
    case Outcome::Opened:
    case Outcome::Failed:
        break;
    }
    return cannotOpen(path, opening.error);
}

inline CommandFailure cannotCreate(const QString &path, const QFileDevice &file)
{
    return CommandFailure(
        QStringLiteral("Cannot create file \"%1\". %2").arg(escapedFullPath(path), reason(path, file)));
}

} // namespace files
