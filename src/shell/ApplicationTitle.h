#pragma once

// The caption of the main window and of every message and error box, and
// the text of the program's taskbar button.

#include <QString>

namespace shell {

inline QString applicationTitle()
{
    return QStringLiteral("Кловерин");
}

} // namespace shell
