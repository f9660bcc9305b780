#include "files/FileFailure.h"

#include "files/EscapedName.h"

#include <QFileDevice>
#include <QFileInfo>

#include <cerrno>

namespace files {
namespace {

// The toolkit refuses a folder in words of its own; the user is told what
// the system says of it, as for every other failure.
QString reason(const QString &path, const QFileDevice &file)
{
    return QFileInfo(path).isDir() ? qt_error_string(EISDIR) : file.errorString();
}

} // namespace

FileFailure::FileFailure(const QString &message) : std::runtime_error(message.toStdString()), message_(message) {}

FileFailure FileFailure::cannotOpen(const QString &path, const QString &reason)
{
    return FileFailure(QStringLiteral("Cannot open file \"%1\". %2").arg(escapedFullPath(path), reason));
}

FileFailure FileFailure::cannotOpen(const QString &path, const QFileDevice &file)
{
    return cannotOpen(path, reason(path, file));
}

FileFailure FileFailure::cannotOpen(const QString &path, const platform::FileToRead &opening)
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

FileFailure FileFailure::cannotCreate(const QString &path, const QFileDevice &file)
{
    return FileFailure(QStringLiteral("Cannot create file \"%1\". %2").arg(escapedFullPath(path), reason(path, file)));
}

FileFailure FileFailure::overCapacity()
{
    return FileFailure(QStringLiteral("Text exceeds memo capacity"));
}

FileFailure FileFailure::writeError()
{
    return FileFailure(QStringLiteral("Stream write error"));
}

FileFailure FileFailure::notInEncoding(const QString &path, const QString &encoding, quint64 offset)
{
    return FileFailure(QStringLiteral("Файл «%1» не в кодировке %2: неверная последовательность в байте %3 (счёт с нуля)")
                           .arg(escapedFullPath(path), encoding)
                           .arg(offset));
}

} // namespace files
