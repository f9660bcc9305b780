/*
 * Converts the text afresh at each paint and lets the style draw the result, so the stored text is
 * never touched.
 */
#include "panes/LineBreakLabel.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

QString LineBreakLabel::shownText(const QString &text)
{
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar character = text.at(i);
        if (character != u'\n' && character != u'\r') {
            shown += character;
            continue;
        }
        const QChar partner = character == u'\n' ? u'\r' : u'\n';
        // Only two different characters pair up, and a pair is used once: CR LF CR LF gives two
        // breaks, LF LF also two, and CR LF CR two. The bounds check comes first because a break
        // may end the text.
        if (i + 1 < text.size() && text.at(i + 1) == partner)
            ++i;
        shown += u'\n';
    }
    return shown;
}

void LineBreakLabel::paintEvent(QPaintEvent *event)
{
    // Rich text, pictures, selectable text and the indent that goes with a
    // frame take the label's own way.
    const Qt::TextInteractionFlags selectable = Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard;
    if (textFormat() != Qt::PlainText || text().isEmpty() || (textInteractionFlags() & selectable)
        || frameWidth() > 0 || indent() > 0) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    QStyleOption option;
    option.initFrom(this);
    // Alignment is mirrored here for right-to-left layouts, since the style takes the flags as
    // they are.
    const int flags = int(QStyle::visualAlignment(layoutDirection(), alignment()))
        | (wordWrap() ? int(Qt::TextWordWrap) : 0);
    style()->drawItemText(&painter, area, flags, option.palette, isEnabled(), shownText(text()),
                          foregroundRole());
}
