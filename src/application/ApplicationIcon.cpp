#include "application/ApplicationIcon.h"

#include <QDir>

namespace application {

QIcon applicationIcon()
{
    // One folder per size in the resources, named like the icon theme's.
    QIcon icon;
    const QDir sizes(QStringLiteral(":/icons"));
    const QStringList folders = sizes.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &folder : folders)
        icon.addFile(sizes.filePath(folder + QStringLiteral("/kloverin.png")));
    return icon;
}

} // namespace application
