#include "StartupForms.h"

#include "Unit1.h"
#include "Unit2.h"

StartupForms::StartupForms() : mainWindow(std::make_unique<TForm1>()), about(new TForm2(mainWindow.get()))
{
    mainWindow->setAboutWindow(about);
}

// Here, where TForm1 is complete.
StartupForms::~StartupForms() = default;
