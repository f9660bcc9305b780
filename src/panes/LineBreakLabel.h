#pragma once

// A plain-text label that draws each line break of its text as one break,
// whichever characters make it: LF, CR, CR LF or LF CR. The toolkit would
// draw a CR as a space, so that a line after an LF CR starts with a small
// indent. Only the drawing changes: text() gives back exactly what was set.
// Plain, frameless labels only; any other kind draws as a QLabel does.

#include <QLabel>

class LineBreakLabel : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

    // The text as drawn: every break, of one or two characters, as one LF.
    static QString shownText(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
};
