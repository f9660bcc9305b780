#pragma once

// The font command's dialog: the toolkit's own, offering face, style and
// size, the only settings the panes take. Each run starts from the font in
// use and shows that font's own style. A change of face keeps the style
// chosen: the toolkit's dialog carries a style over by its name and, where
// the new face names its styles otherwise ("Book" where the last face said
// "Regular"), takes the new face's first style, which may be "Oblique".

#include <QFont>
#include <QFontDialog>

#include <optional>

class QListView;

class PaneFontDialog : public QFontDialog {
    Q_OBJECT

public:
    explicit PaneFontDialog(QWidget *parent = nullptr);

    // Runs the dialog from the font in use. The font chosen, or nothing when
    // the user cancels or confirms the font the dialog opened with: the
    // dialog counts sizes in whole points, so taking its font would change a
    // font sized in pixels.
    std::optional<QFont> choose(const QFont &inUse);

    // The font as the dialog can show it: the family it really resolves to
    // ("Courier New" is an alias the dialog does not list), its size in
    // points, and the font database's own name for the style in use. The
    // dialog looks a style up by name; without one it would look for a name
    // that Qt's Russian translation changes, and start on another style.
    static QFont inDialogTerms(const QFont &font);

private:
    void keepEffectsOut();
    void keepStyleAcrossFamilies();

    QListView *families_ = nullptr;
    QListView *styles_ = nullptr;
    // The face and style shown last, once the dialog has settled on them.
    QString shownFamily_;
    QString shownStyle_;
};
