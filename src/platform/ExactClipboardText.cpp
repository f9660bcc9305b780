/*
 * Moves plain text between Qt's mime data and the Windows clipboard with its line ends as they
 * are. On the way out, formatsForMime offers a UTF-16 and an ANSI form, and convertFromMime fills
 * a global memory block with the one asked for. On the way in, convertToMime reads the UTF-16 form
 * alone. The methods share no changing state, so each call checks its format or mime type anew.
 */
#include "ExactClipboardText.h"

#include <QMimeData>
#include <QVariant>

#include <windows.h>

#include <cstring>

namespace {

const QString plainText = QStringLiteral("text/plain");

FORMATETC textFormat(CLIPFORMAT format)
{
    return FORMATETC{format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
}

FORMATETC unicodeTextFormat()
{
    return textFormat(CF_UNICODETEXT);
}

// The 8-bit form is for older programs; it is in the system's ANSI code page,
// as the edit control writes it.
bool isText(const FORMATETC &format)
{
    return (format.cfFormat == CF_UNICODETEXT || format.cfFormat == CF_TEXT) && (format.tymed & TYMED_HGLOBAL);
}

QByteArray withTerminatingNul(const QString &text, CLIPFORMAT format)
{
    // QString keeps a NUL after its last unit, and the size takes it in: "ab" gives (2 + 1) * 2 =
    // 6 bytes.
    if (format == CF_UNICODETEXT)
        return QByteArray(reinterpret_cast<const char *>(text.utf16()), (text.size() + 1) * qsizetype(sizeof(char16_t)));
    const auto *wide = reinterpret_cast<const wchar_t *>(text.utf16());
    // This call only measures. Given an explicit length, the function neither counts nor writes a
    // NUL; the extra zero byte of the array supplies it.
    const int length = WideCharToMultiByte(CP_ACP, 0, wide, int(text.size()), nullptr, 0, nullptr, nullptr);
    QByteArray bytes(length + 1, '\0');
    WideCharToMultiByte(CP_ACP, 0, wide, int(text.size()), bytes.data(), length, nullptr, nullptr);
    return bytes;
}

} // namespace

bool ExactClipboardText::canConvertFromMime(const FORMATETC &format, const QMimeData *mimeData) const
{
    return isText(format) && mimeData->hasText();
}

bool ExactClipboardText::convertFromMime(const FORMATETC &format, const QMimeData *mimeData, STGMEDIUM *medium) const
{
    if (!canConvertFromMime(format, mimeData))
        return false;
    const QByteArray bytes = withTerminatingNul(mimeData->text(), format.cfFormat);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, std::size_t(bytes.size()));
    if (!memory)
        return false;
    void *target = GlobalLock(memory);
    if (!target) {
        // The medium does not own the block yet, so it has to be freed here.
        GlobalFree(memory);
        return false;
    }
    std::memcpy(target, bytes.constData(), std::size_t(bytes.size()));
    GlobalUnlock(memory);
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = memory;
    // With no release object named, whoever receives the medium frees the block through
    // ReleaseStgMedium.
    medium->pUnkForRelease = nullptr;
    return true;
}

QList<FORMATETC> ExactClipboardText::formatsForMime(const QString &mimeType, const QMimeData *mimeData) const
{
    if (mimeType == plainText && mimeData->hasText())
        return {unicodeTextFormat(), textFormat(CF_TEXT)};
    return {};
}

bool ExactClipboardText::canConvertToMime(const QString &mimeType, IDataObject *data) const
{
    FORMATETC format = unicodeTextFormat();
    return mimeType == plainText && data->QueryGetData(&format) == S_OK;
}

QVariant ExactClipboardText::convertToMime(const QString &mimeType, IDataObject *data, QMetaType) const
{
    if (mimeType != plainText)
        return {};
    FORMATETC format = unicodeTextFormat();
    STGMEDIUM medium{};
    if (data->GetData(&format, &medium) != S_OK)
        return {};
    QString text;
    if (medium.tymed == TYMED_HGLOBAL) {
        const SIZE_T bytes = GlobalSize(medium.hGlobal);
        if (const auto *units = static_cast<const char16_t *>(GlobalLock(medium.hGlobal))) {
            // The block may be larger than its text or lack a NUL, so the scan is bounded: 10
            // bytes hold at most 5 units.
            const std::size_t capacity = bytes / sizeof(char16_t);
            std::size_t length = 0;
            while (length < capacity && units[length] != u'\0')
                ++length;
            text = QString::fromUtf16(units, qsizetype(length));
            GlobalUnlock(medium.hGlobal);
        }
    }
    // GetData left the medium to this side to release; `text` has its own copy by now.
    ReleaseStgMedium(&medium);
    return text;
}

QString ExactClipboardText::mimeForFormat(const FORMATETC &format) const
{
    return format.cfFormat == CF_UNICODETEXT ? plainText : QString();
}
