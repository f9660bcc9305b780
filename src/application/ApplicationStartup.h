#pragma once

// What start-up sets for the whole application before any window is made.
// The program, its window tests and its benchmarks all start through it, so
// that what they check and measure is what the program runs.

class QApplication;

namespace application {

// The desktop system's own preparation, the application name (the caption
// of every box), the desktop file, the icon of every window, and Qt's own
// texts in Russian. Returns false when Qt's Russian translations are not
// installed; the program then runs on with Qt's English texts.
bool prepareApplication(QApplication &application);

} // namespace application
