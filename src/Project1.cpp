// Start-up: the application title, the main window, the hidden About window,
// then the message loop until the main window closes. A file named on the
// command line is opened once the window is up.

#include "application/ApplicationStartup.h"
#include "application/StartupArguments.h"
#include "platform/ProgramCommandLine.h"
#include "strong/SecretsOutOfDumps.h"
#include "StartupForms.h"
#include "Unit1.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char *argv[])
{
    // Before the key field or a file can give it any secret.
    strong::keepSecretsOutOfDumps();
    const application::StartupRequest request = application::readStartupArguments(platform::commandLineArguments(argc, argv));
    // Help and version need no display.
    if (request.action != application::StartupRequest::Action::OpenWindow)
        return application::answerOnTerminal(request);

    // The toolkit sees no arguments: its own options ("-style", ...) would
    // take a file of that name for one.
    int toolkitArgc = 1;
    QApplication application(toolkitArgc, argv);
    application::prepareApplication(application);
    const StartupForms windows;
    windows.mainWindow->show();
    // From the loop, so that a message has the shown window to stand over.
    QTimer::singleShot(0, windows.mainWindow.get(), [&windows, &request] { windows.mainWindow->openFiles(request.files); });
    return QApplication::exec();
}
