#pragma once

// The pane's edit menu in Russian, in place of the editing component's own
// English one; its paste goes through the pane's exact path.

#include <QMenu>

class TextPane;

class EditContextMenu : public QMenu {
    Q_OBJECT

public:
    explicit EditContextMenu(TextPane *pane);
};
