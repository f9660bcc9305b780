#pragma once

// The Windows clipboard's plain text as other programs put and take it,
// through the system's own calls, bypassing the toolkit.

#include <windows.h>

#include <QString>
#include <QThread>

#include <cstring>

namespace systemclipboard {

// The clipboard may still be held by the program under test for a moment.
inline bool open()
{
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (OpenClipboard(nullptr))
            return true;
        QThread::msleep(20);
    }
    return false;
}

inline bool setUnicodeText(const QString &text)
{
    if (!open())
        return false;
    EmptyClipboard();
    const std::size_t bytes = (std::size_t(text.size()) + 1) * sizeof(char16_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    std::memcpy(GlobalLock(memory), text.utf16(), bytes);
    GlobalUnlock(memory);
    const bool set = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    CloseClipboard();
    return set;
}

inline QString unicodeText()
{
    if (!open())
        return QStringLiteral("<clipboard busy>");
    QString text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        text = QString::fromUtf16(static_cast<const char16_t *>(GlobalLock(data)));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

} // namespace systemclipboard
