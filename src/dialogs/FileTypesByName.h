#pragma once

// The toolkit's file dialog names each file's type, and picks its icon, by
// reading the file's first bytes, on the interface thread as the name is
// typed: a file the system calls regular whose reading waits (/proc/kmsg)
// would freeze the window there. This provider goes by the name alone, as
// for every file the toolkit's own reading is left to Open itself
// (platform/FileToRead.h).

#include <QFileIconProvider>

class FileTypesByName : public QFileIconProvider {
public:
    QIcon icon(const QFileInfo &info) const override;
    QString type(const QFileInfo &info) const override;
    using QFileIconProvider::icon;
};
