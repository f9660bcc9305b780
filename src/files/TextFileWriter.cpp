#include "TextFileWriter.h"

#include "CommandFailure.h"
#include "FileFailure.h"

#include <QSaveFile>

namespace files {

void write(const QString &path, std::string_view bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw files::cannotCreate(path, file);
    const bool written = file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
    // Until commit() the target is untouched; the temporary file goes with
    // the QSaveFile when it is not committed.
    if (!written || !file.commit())
        throw CommandFailure(QStringLiteral("Stream write error"));
}

} // namespace files
