#include "application/MenuHints.h"

#include <QAction>
#include <QMenu>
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
        // Beside the command, not over the ones below it.
        const QRect place = menu->actionGeometry(action);
        QToolTip::showText(menu->mapToGlobal(place.topRight()), hint, menu, place);
    });
    QObject::connect(menu, &QMenu::aboutToHide, menu, [] { QToolTip::hideText(); });
}

} // namespace application
