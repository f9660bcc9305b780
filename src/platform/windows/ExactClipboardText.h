#pragma once

// Plain text between the program and the Windows clipboard exactly as the
// system's edit control moves it: the characters as they are, no line-end
// translation, up to the first NUL. Takes precedence over the toolkit's own
// text conversion once registered with the Windows platform plugin.

#include <QtGui/private/qwindowsmime_p.h>

class ExactClipboardText : public QNativeInterface::Private::QWindowsMime {
public:
    bool canConvertFromMime(const FORMATETC &format, const QMimeData *mimeData) const override;
    bool convertFromMime(const FORMATETC &format, const QMimeData *mimeData, STGMEDIUM *medium) const override;
    QList<FORMATETC> formatsForMime(const QString &mimeType, const QMimeData *mimeData) const override;

    bool canConvertToMime(const QString &mimeType, IDataObject *data) const override;
    QVariant convertToMime(const QString &mimeType, IDataObject *data, QMetaType preferredType) const override;
    QString mimeForFormat(const FORMATETC &format) const override;
};
