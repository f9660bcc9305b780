// Start-up: the application title, the main window, the hidden About window,
// then the message loop until the main window closes.

#include "ApplicationStartup.h"
#include "ProgramWindows.h"
#include "Unit1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    shell::prepareApplication(application);
    const ProgramWindows windows;
    windows.mainWindow->show();
    return QApplication::exec();
}
