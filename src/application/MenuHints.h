#pragma once

// A menu command's one-line hint (its status tip) shown beside it while it
// is highlighted, by the mouse or the arrow keys. The window has no status
// bar to show it in (its layout is fixed), and a menu's own tooltips come
// only to the mouse.

class QMenu;

namespace application {

void showHintsOnHighlight(QMenu *menu);

} // namespace application
