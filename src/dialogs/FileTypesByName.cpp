/*
 * Finds a file's icon and type description from its name through the MIME database, and leaves
 * everything else to QFileIconProvider.
 */
#include "dialogs/FileTypesByName.h"

#include <QMimeDatabase>

namespace {

QMimeType typeByName(const QFileInfo &info)
{
    // MatchExtension goes by the name, so the file's contents are not read.
    return QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchExtension);
}

} // namespace

QIcon FileTypesByName::icon(const QFileInfo &info) const
{
    // A folder, a link or anything else not a file reads nothing.
    if (!info.isFile())
        return QFileIconProvider::icon(info);
    // The generic file icon stands in where the theme lacks this one.
    return QIcon::fromTheme(typeByName(info).iconName(), QFileIconProvider::icon(QFileIconProvider::File));
}

QString FileTypesByName::type(const QFileInfo &info) const
{
    if (!info.isFile())
        return QFileIconProvider::type(info);
    const QMimeType type = typeByName(info);
    return type.comment().isEmpty() ? type.name() : type.comment();
}
