#pragma once

// A file's whole contents as bytes, for tests that write fixtures and
// compare what a command wrote.

#include <QFile>
#include <QString>

#include <string>

inline std::string fileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "(unreadable: " + file.errorString().toStdString() + ")";
    return file.readAll().toStdString();
}

inline bool writeFile(const QString &path, const std::string &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly)
        && file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
}
