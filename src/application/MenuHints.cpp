#include "application/MenuHints.h"

#include <QAction>
#include <QFontMetrics>
#include <QMenu>
#include <QScreen>
#include <QToolTip>

namespace application {

void showHintsOnHighlight(QMenu *menu)
{
    QObject::connect(menu, &QMenu::hovered, menu, [menu](QAction *action) {
        const QString hint = action->statusTip();
        if (hint.isEmpty()) {
            QToolTip::hideText();
            return;
        }
        // Beside the command, not over the menu: to its right, to its left
        // where the screen ends first, or below the menu where neither side
        // has room (the toolkit would move it back over the menu).
        const QRect place = menu->actionGeometry(action);
        QPoint at = menu->mapToGlobal(place.topRight());
        const int width = QFontMetrics(QToolTip::font()).horizontalAdvance(hint) + 2 * menu->fontMetrics().height();
        const QRect screen = menu->screen()->availableGeometry();
        const int left = menu->mapToGlobal(QPoint(0, 0)).x() - width;
        if (at.x() + width > screen.right())
            at = left >= screen.left() ? QPoint(left, at.y()) : menu->mapToGlobal(QPoint(0, menu->height()));
        QToolTip::showText(at, hint, menu, place);
    });
    QObject::connect(menu, &QMenu::aboutToHide, menu, [] { QToolTip::hideText(); });
}

} // namespace application
