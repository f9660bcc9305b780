#include "StartupWindows.h"

#include "Unit1.h"
#include "Unit2.h"

StartupWindows::StartupWindows() : mainWindow(std::make_unique<TForm1>()), about(new TForm2(mainWindow.get()))
{
    mainWindow->setAboutWindow(about);
}

// Here, where TForm1 is complete.
StartupWindows::~StartupWindows() = default;
