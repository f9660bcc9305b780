#include "application/ApplicationStartup.h"

#include "application/ApplicationIcon.h"
#include "application/ApplicationTitle.h"
#include "application/Translations.h"
#include "platform/DesktopPlatform.h"

#include <QApplication>

namespace application {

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
    return application::installRussianTranslations(application);
}

} // namespace application
