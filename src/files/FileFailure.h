#pragma once

// The failures of a file that cannot be opened or created, worded for the
// user: the file's full path and the system's own description of the error.

#include "commands/CommandFailure.h"

#include <QDir>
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

inline CommandFailure withPath(const QString &format, const QString &path, const QFileDevice &file)
{
    return CommandFailure(format.arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()),
                                     reason(path, file)));
}

inline CommandFailure cannotOpen(const QString &path, const QFileDevice &file)
{
    return withPath(QStringLiteral("Cannot open file \"%1\". %2"), path, file);
}

inline CommandFailure cannotCreate(const QString &path, const QFileDevice &file)
{
    return withPath(QStringLiteral("Cannot create file \"%1\". %2"), path, file);
}

} // namespace files
