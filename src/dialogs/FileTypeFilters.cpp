/*
 * Builds the filter strings that the Open and Save dialogs list, and reads the encoding back out
 * of the one chosen. The string itself carries the encoding, so filter() and encodingOfFileType()
 * must agree on its wording.
 */
#include "dialogs/FileTypeFilters.h"

namespace dialogs {

using codepage::TextEncoding;

namespace {

QString encodingName(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        return QStringLiteral("UTF-8");
    case TextEncoding::Utf16:
        return QStringLiteral("UTF-16");
    case TextEncoding::Windows1251:
        break;
    }
    return QStringLiteral("Windows-1251");
}

QString filter(const QString &type, TextEncoding encoding, const QString &pattern)
{
    return QStringLiteral("%1, кодировка %2 (%3)").arg(type, encodingName(encoding), pattern);
}

QStringList everyEncoding(const QString &type, const QString &pattern)
{
    return {filter(type, TextEncoding::Windows1251, pattern), filter(type, TextEncoding::Utf8, pattern),
            filter(type, TextEncoding::Utf16, pattern)};
}

} // namespace

QStringList fileTypesForOpen()
{
    return everyEncoding(QStringLiteral("Текст"), QStringLiteral("*.txt"))
        + everyEncoding(QStringLiteral("Все файлы"), QStringLiteral("*"));
}

QStringList fileTypesForSave()
{
    return everyEncoding(QStringLiteral("Текст"), QStringLiteral("*.txt"));
}

TextEncoding encodingOfFileType(const QString &filter)
{
    for (const TextEncoding encoding : {TextEncoding::Utf8, TextEncoding::Utf16}) {
        // Looks for the words filter() writes, so a change to that format has to be made here too.
        // A filter that names neither encoding, an empty one included, ends as Windows-1251.
        if (filter.contains(QStringLiteral("кодировка ") + encodingName(encoding)))
            return encoding;
    }
    return TextEncoding::Windows1251;
}

} // namespace dialogs
