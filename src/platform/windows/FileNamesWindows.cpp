/*
 * Turns a URL into a local path and hands a chosen name back unchanged.
 */
#include "platform/FileNames.h"

#include <QString>
#include <QUrl>

namespace platform {

QString localFileName(const QUrl &url)
{
    // A URL that names no local file gives an empty string.
    return url.toLocalFile();
}

QString fileNameOnDisk(const QString &chosen)
{
    return chosen;
}

} // namespace platform
