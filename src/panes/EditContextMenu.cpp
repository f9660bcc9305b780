/*
 * Builds the menu from the pane's state at the moment of construction and ties its actions to the
 * pane's own slots. Nothing updates the items later, so TextPane makes a new menu for each
 * opening.
 */
#include "panes/EditContextMenu.h"

#include "panes/TextPane.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

EditContextMenu::EditContextMenu(TextPane *pane) : QMenu(pane)
{
    const bool editable = !pane->isReadOnly();
    const bool selected = pane->hasSelectedText();
    const QMimeData *clipboard = QApplication::clipboard()->mimeData();
    // These are the two formats TextPane::insertableText accepts, so the two must change together.
    const bool pastable = clipboard && (clipboard->hasText() || clipboard->hasFormat(QString::fromLatin1(TextPane::exactTextFormat)));

    addAction(QStringLiteral("Отменить"), pane, &TextPane::undo)->setEnabled(editable && pane->isUndoAvailable());
    addSeparator();
    addAction(QStringLiteral("Вырезать"), pane, &TextPane::cut)->setEnabled(editable && selected);
    addAction(QStringLiteral("Копировать"), pane, &TextPane::copy)->setEnabled(selected);
    addAction(QStringLiteral("Вставить"), pane, &TextPane::paste)->setEnabled(editable && pastable);
    addAction(QStringLiteral("Удалить"), pane, &TextPane::deleteSelection)->setEnabled(editable && selected);
    addSeparator();
    // Connected directly, selectAll would take the action's checked flag, false, as its own
    // argument and deselect.
    addAction(QStringLiteral("Выделить всё"), pane, [pane] { pane->selectAll(); })->setEnabled(pane->length() > 0);
}
