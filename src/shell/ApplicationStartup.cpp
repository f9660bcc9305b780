#include "ApplicationStartup.h"

#include "ApplicationIcon.h"
#include "ApplicationTitle.h"
#include "DesktopPlatform.h"
#include "Translations.h"

#include <QApplication>

namespace shell {

bool prepareApplication(QApplication &application)
{
    platform::prepare(application);
    // The name, not the display name: Qt would append a display name to every
    // window caption on X11.
    QApplication::setApplicationName(applicationTitle());
    QApplication::setWindowIcon(applicationIcon());
    // Ties the windows to kloverin.desktop (its name, icon and launcher) on
    // desktops that look for it.
    QGuiApplication::setDesktopFileName(QStringLiteral("kloverin"));
    return shell::installRussianTranslations(application);
}

} // namespace shell
