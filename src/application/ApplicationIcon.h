#pragma once

// The program's icon with every size drawn for it (16 to 256 pixels), so
// that the title bar, the task switcher and the dock each take a picture of
// their own size instead of scaling one.

#include <QIcon>

namespace application {

QIcon applicationIcon();

} // namespace application
