// Start-up: the application title, the main window, the hidden About window,
// then the message loop until the main window closes.

#include "ApplicationIcon.h"
#include "ApplicationTitle.h"
#include "DesktopPlatform.h"
#include "Translations.h"
#include "Unit1.h"
#include "Unit2.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    DesktopPlatform::prepare(application);
    // The name, not the display name: Qt would append a display name to every
    // window caption on X11.
    QApplication::setApplicationName(applicationTitle());
    QApplication::setWindowIcon(applicationIcon());
    // Ties the windows to kloverin.desktop (its name, icon and launcher) on
    // desktops that look for it.
    QGuiApplication::setDesktopFileName(QStringLiteral("kloverin"));
    Translations::installRussian(application);

    TForm1 form1;
    TForm2 form2(&form1);
    form1.setAboutWindow(&form2);

    form1.show();
    return QApplication::exec();
}
