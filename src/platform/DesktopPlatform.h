#pragma once

// What the program does differently on each desktop system. One source file
// per system implements it; the rest of the program calls only this.

class QApplication;

namespace platform {

// Called once at start-up, before any window is made.
void prepare(QApplication &application);

// Whether Open and Save show the system's own file dialogs.
bool usesSystemFileDialogs();

} // namespace platform
