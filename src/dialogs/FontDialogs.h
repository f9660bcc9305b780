#pragma once

// The font command's dialog: the toolkit's own, offering face, style and
// size, the only settings the panes take.

#include <QFont>

class QFontDialog;
class QWidget;

namespace dialogs {

QFontDialog *makePaneFontDialog(QWidget *parent);

// The font as the font dialog can show it: the family it really resolves to
// ("Courier New" is an alias the dialog does not list), its size in points,
// and the font database's own name for its style (the dialog looks a style
// up by a name that Qt's Russian translation changes, and would otherwise
// start on another style).
QFont inDialogTerms(const QFont &font);

} // namespace dialogs
