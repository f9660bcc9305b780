#include "files/FileFailure.h"

#include "files/EscapedName.h"

#include <QFileInfo>

namespace files {
namespace {

// The user is told the case in words of the program's own, never the
// system's or the toolkit's English: a folder, a missing file, rights,
// and for anything else the system's number of the error.
QString folderReason()
{
    return QStringLiteral("Это папка, а не файл");
}

QString openingReason(const platform::FileToRead &opening)
{
    const auto notAFile = [](const QString &what) {
        return QStringLiteral("Это не файл, а %1: «Открыть» открывает только файлы").arg(what);
    };
    using Outcome = platform::FileToRead::Outcome;
    switch (opening.outcome) {
    case Outcome::Folder:
        return folderReason();
    case Outcome::NotFound:
        return QStringLiteral("Нет такого файла или папки");
    case Outcome::NoPermission:
        return QStringLiteral("Нет прав на чтение этого файла");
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
    return QStringLiteral("Система не дала его открыть (ошибка %1)").arg(opening.error);
}

QString readingReason(const platform::FilePiece &piece)
{
    if (piece.outcome == platform::FilePiece::Outcome::WouldWait)
        return QStringLiteral("Этот файл не отдаёт своё содержимое сразу, а ждёт, пока оно появится (так "
                              "читается, например, /proc/kmsg): «Открыть» читает только файлы, которые можно "
                              "прочесть до конца не дожидаясь");
    return QStringLiteral("Система не дала его прочесть (ошибка %1)").arg(piece.error);
}

// Save's file is made by the toolkit, which tells why it failed only in
// English: the case is found from the disk.
QString creationReason(const QString &path)
{
    const QFileInfo target(path);
    if (target.isDir())
        return folderReason();
    const QFileInfo folder(target.absolutePath());
    if (!folder.isDir())
        return QStringLiteral("Нет такой папки");
    if (!folder.isWritable() || (target.exists() && !target.isWritable()))
        return QStringLiteral("Нет прав на запись в эту папку или в этот файл");
    return QStringLiteral("Система не дала его создать");
}

} // namespace

FileFailure::FileFailure(const QString &message) : std::runtime_error(message.toStdString()), message_(message) {}

FileFailure FileFailure::cannotOpen(const QString &path, const QString &reason)
{
    return FileFailure(QStringLiteral("Cannot open file \"%1\". %2").arg(escapedFullPath(path), reason));
}

FileFailure FileFailure::cannotOpen(const QString &path, const platform::FileToRead &opening)
{
    return cannotOpen(path, openingReason(opening));
}

FileFailure FileFailure::cannotRead(const QString &path, const platform::FilePiece &piece)
{
    return cannotOpen(path, readingReason(piece));
}

FileFailure FileFailure::cannotCreate(const QString &path)
{
    return FileFailure(QStringLiteral("Cannot create file \"%1\". %2").arg(escapedFullPath(path), creationReason(path)));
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
