#include "platform/DesktopPlatform.h"

// Every desktop but Windows (Linux and other X11 or Wayland desktops) takes
// the toolkit's behaviour as it is: the clipboard already carries plain text
// unchanged, and the toolkit's own file dialog is the same on every desktop
// (the portal dialogs differ in what they hand back).

namespace platform {

void prepare(QApplication &)
{
}

bool usesSystemFileDialogs()
{
    return false;
}

} // namespace platform
