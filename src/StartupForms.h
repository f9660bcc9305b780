#pragma once

// The program's two windows as start-up makes them: the main window, then
// the hidden About window, which the main window owns and shows from its
// Help menu.

#include <memory>

class TForm1;
class TForm2;

struct StartupForms {
    StartupForms();
    ~StartupForms();
    StartupForms(const StartupForms &) = delete;
    StartupForms &operator=(const StartupForms &) = delete;

    std::unique_ptr<TForm1> mainWindow;
    TForm2 *about; // owned by mainWindow
};
