/*
 * Carries plain text between Qt's mime data and the Windows clipboard unit for unit. For a copy,
 * formatsForMime names the clipboard formats on offer and convertFromMime renders one of them into
 * global memory; for a paste, canConvertToMime asks whether UTF-16 text is there and convertToMime
 * fetches it, cut at its first NUL. Both mime names of plain text are accepted in either
 * direction.
 */
#include "platform/windows/ExactClipboardText.h"

#include "codepage/CodeZero.h"

#include <QMimeData>
#include <QVariant>

#include <windows.h>

#include <cstring>
#include <string_view>

namespace {

const QString plainText = QStringLiteral("text/plain");

// The toolkit asks for text under both names, UTF-8 first.
bool isPlainText(const QString &mimeType)
{
    return mimeType == plainText || mimeType == QLatin1String("text/plain;charset=utf-8");
}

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
    // The byte count includes the NUL that QString keeps behind its units, so an empty text still
    // gives 2 bytes.
    if (format == CF_UNICODETEXT)
        return QByteArray(reinterpret_cast<const char *>(text.utf16()), (text.size() + 1) * qsizetype(sizeof(char16_t)));
    const auto *wide = reinterpret_cast<const wchar_t *>(text.utf16());
    const int length = WideCharToMultiByte(CP_ACP, 0, wide, int(text.size()), nullptr, 0, nullptr, nullptr);
    // One byte more than measured: with an explicit input length the conversion writes no NUL, and
    // this zero stays behind as the end mark. An empty text measures 0 and leaves just that byte.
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
    // Each failing path returns before `medium` is written, so the caller's medium is unchanged
    // unless the result is true.
    if (!canConvertFromMime(format, mimeData))
        return false;
    const QByteArray bytes = withTerminatingNul(mimeData->text(), format.cfFormat);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, std::size_t(bytes.size()));
    if (!memory)
        return false;
    // A movable block is only a handle; locking gives the address to copy to, and it must be
    // unlocked before it is handed over.
    void *target = GlobalLock(memory);
    if (!target) {
        GlobalFree(memory);
        return false;
    }
    std::memcpy(target, bytes.constData(), std::size_t(bytes.size()));
    GlobalUnlock(memory);
    medium->tymed = TYMED_HGLOBAL;
    // From here the block belongs to the medium and must not be freed in this method.
    medium->hGlobal = memory;
    medium->pUnkForRelease = nullptr;
    return true;
}

QList<FORMATETC> ExactClipboardText::formatsForMime(const QString &mimeType, const QMimeData *mimeData) const
{
    // UTF-16 comes before the ANSI form, which cannot hold every character.
    if (isPlainText(mimeType) && mimeData->hasText())
        return {unicodeTextFormat(), textFormat(CF_TEXT)};
    return {};
}

bool ExactClipboardText::canConvertToMime(const QString &mimeType, IDataObject *data) const
{
    FORMATETC format = unicodeTextFormat();
    // QueryGetData only asks whether the format is on offer; no text is transferred.
    return isPlainText(mimeType) && data->QueryGetData(&format) == S_OK;
}

QVariant ExactClipboardText::convertToMime(const QString &mimeType, IDataObject *data, QMetaType) const
{
    if (!isPlainText(mimeType))
        return {};
    FORMATETC format = unicodeTextFormat();
    STGMEDIUM medium{};
    if (data->GetData(&format, &medium) != S_OK)
        return {};
    // Stays an empty string, not an invalid variant, if the medium is of another kind or the lock
    // fails.
    QString text;
    if (medium.tymed == TYMED_HGLOBAL) {
        const SIZE_T bytes = GlobalSize(medium.hGlobal);
        if (const auto *units = static_cast<const char16_t *>(GlobalLock(medium.hGlobal))) {
            // The memory may be larger than the text; its NUL ends it.
            const std::u16string_view text16 =
                codepage::upToCodeZero(std::u16string_view(units, bytes / sizeof(char16_t)));
            text = QString::fromUtf16(text16.data(), qsizetype(text16.size()));
            GlobalUnlock(medium.hGlobal);
        }
    }
    // Needed on each path after a successful GetData, whatever the medium's kind; the text has
    // been copied out by then.
    ReleaseStgMedium(&medium);
    return text;
}

QString ExactClipboardText::mimeForFormat(const FORMATETC &format) const
{
    // CF_TEXT gets no mime name here, so incoming text is announced through its UTF-16 form only.
    return format.cfFormat == CF_UNICODETEXT ? plainText : QString();
}
