#include "platform/DesktopPlatform.h"

#include "platform/windows/ExactClipboardText.h"

#include <QApplication>
#include <QGuiApplication>
#include <QtGui/private/qguiapplication_p.h>

namespace platform {

void prepare(QApplication &application)
{
    // The toolkit turns LF into CR LF when it copies plain text and CR LF into
    // LF when it pastes; the system's edit control keeps every character, and
    // so must the panes, whose texts are cipher codes.
    using QNativeInterface::Private::QWindowsApplication;
    if (auto *windows = application.nativeInterface<QWindowsApplication>()) {
        static ExactClipboardText exactText;
        windows->registerMime(&exactText);
    }
}

bool usesSystemFileDialogs()
{
    // Windows users know the system's dialog: its places, recent folders and
    // network locations, in the system's own language.
    return true;
}

} // namespace platform
