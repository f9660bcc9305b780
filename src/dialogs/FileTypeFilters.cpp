#include "FileTypeFilters.h"

namespace dialogs {

using codepage::TextEncoding;

namespace {

QString filter(const QString &type, TextEncoding encoding, const QString &pattern)
{
    return QStringLiteral("%1, кодировка %2 (%3)")
        .arg(type, encoding == TextEncoding::Utf8 ? QStringLiteral("UTF-8") : QStringLiteral("Windows-1251"),
             pattern);
}

QStringList bothEncodings(const QString &type, const QString &pattern)
{
    return {filter(type, TextEncoding::Windows1251, pattern), filter(type, TextEncoding::Utf8, pattern)};
}

} // namespace

QStringList fileTypesForOpen()
{
    return bothEncodings(QStringLiteral("Текст"), QStringLiteral("*.txt"))
        + bothEncodings(QStringLiteral("Все файлы"), QStringLiteral("*"));
}

QStringList fileTypesForSave()
{
    return bothEncodings(QStringLiteral("Текст"), QStringLiteral("*.txt"));
}

TextEncoding encodingOfFileType(const QString &filter)
{
    return filter.contains(QStringLiteral("кодировка UTF-8")) ? TextEncoding::Utf8 : TextEncoding::Windows1251;
}

} // namespace dialogs
