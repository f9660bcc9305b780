#pragma once

// Keeps a resizable dialog within the screen's available area each time it
// is shown: at a large display scale a dialog's preferred size (the file
// dialog asks for thirty rows) can be taller than the screen, cutting off
// its lowest controls.

class QWidget;

namespace dialogs {

void keepWithinScreen(QWidget *dialog);

} // namespace dialogs
