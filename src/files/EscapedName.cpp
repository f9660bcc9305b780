#include "files/EscapedName.h"

#include "codepage/EscapedText.h"
#include "platform/FileNameBytes.h"

#include <QDir>

namespace files {

QString escapedName(const QString &name)
{
    return QString::fromStdString(codepage::escapedText(platform::fileNameBytes(name)));
}

QString escapedFullPath(const QString &path)
{
    // Joined as text: the toolkit's own absolute path goes through the
    // system's name and back, and would lose the bytes of a name that is
    // not UTF-8.
    return escapedName(QDir::toNativeSeparators(QDir::cleanPath(QDir::current().absoluteFilePath(path))));
}

} // namespace files
