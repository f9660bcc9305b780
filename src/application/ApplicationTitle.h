#pragma once

// The caption of the main window and of every message and error box, and
// the text of the program's taskbar button.

#include <QString>

namespace application {

inline QString applicationTitle()
{
    return QStringLiteral("Кловерин");
}

} // namespace application
