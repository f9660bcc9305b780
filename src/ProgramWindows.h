#pragma once

// The program's two windows as start-up makes them: the main window, then
// the hidden About window, which the main window owns and shows from its
// Help menu.

#include <memory>

class TForm1;
class TForm2;

struct ProgramWindows {
    ProgramWindows();
    ~ProgramWindows();
    ProgramWindows(const ProgramWindows &) = delete;
    ProgramWindows &operator=(const ProgramWindows &) = delete;

    std::unique_ptr<TForm1> mainWindow;
    TForm2 *about; // owned by mainWindow
};
