// Start-up: the application title, the main window, the hidden About window,
// then the message loop until the main window closes. A file named on the
// command line is opened once the window is up.

#include "ApplicationStartup.h"
#include "ProgramCommandLine.h"
#include "ProgramWindows.h"
#include "StartupArguments.h"
#include "Unit1.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char *argv[])
{
    const shell::StartupRequest request = shell::readStartupArguments(platform::commandLineArguments(argc, argv));
    // Help and version need no display.
    if (request.action != shell::StartupRequest::Action::OpenWindow)
        return shell::answerOnTerminal(request);

    // The toolkit sees no arguments: its own options ("-style", ...) would
    // take a file of that name for one.
    int toolkitArgc = 1;
    QApplication application(toolkitArgc, argv);
    shell::prepareApplication(application);
    const ProgramWindows windows;
    windows.mainWindow->show();
    // From the loop, so that a message has the shown window to stand over.
    QTimer::singleShot(0, windows.mainWindow.get(), [&windows, &request] { windows.mainWindow->openFiles(request.files); });
    return QApplication::exec();
}
