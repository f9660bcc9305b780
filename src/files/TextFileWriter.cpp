#include "files/TextFileWriter.h"

#include "codepage/Utf16.h"
#include "codepage/Windows1251.h"
#include "files/FileFailure.h"

#include <QSaveFile>

namespace files {

void write(const QString &path, std::string_view bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw FileFailure::cannotCreate(path);
    const bool written = file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
    // Until commit() the target is untouched; the temporary file goes with
    // the QSaveFile when it is not committed.
    if (!written || !file.commit())
        throw FileFailure::writeError();
}

void write(const QString &path, std::string_view text, codepage::TextEncoding encoding)
{
    switch (encoding) {
    case codepage::TextEncoding::Utf8:
        write(path, codepage::utf8FromWindows1251(text));
        return;
    case codepage::TextEncoding::Utf16:
        write(path, codepage::utf16FromWindows1251(text));
        return;
    case codepage::TextEncoding::Windows1251:
        write(path, text);
        return;
    }
}

} // namespace files
