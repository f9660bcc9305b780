#include "dialogs/PaneFontDialog.h"

#include "dialogs/ScreenFit.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QListView>

#include <cstdlib>
#include <limits>

namespace {

struct StyleKey {
    int weight;
    QFont::Style slant;
};

StyleKey keyOf(const QString &family, const QString &style)
{
    const QFont font = QFontDatabase::font(family, style, 12);
    return {font.weight(), font.style()};
}

// The family's style nearest to `wanted`: upright for upright and slanted
// for slanted (italic and oblique are the same choice under two names),
// then the nearest weight, then the same kind of slant, then the face the
// font system itself takes for that weight and slant (a normal width face,
// "Book", before "Condensed").
QString nearestStyle(const QString &family, StyleKey wanted)
{
    QFont usual(family);
    usual.setWeight(QFont::Weight(wanted.weight));
    usual.setStyle(wanted.slant);
    const QString usualStyle = QFontInfo(usual).styleName();

    QString nearest;
    int bestDistance = std::numeric_limits<int>::max();
    const QStringList styles = QFontDatabase::styles(family);
    for (const QString &style : styles) {
        const StyleKey key = keyOf(family, style);
        const bool sameUprightness = (key.slant == QFont::StyleNormal) == (wanted.slant == QFont::StyleNormal);
        const int distance = (sameUprightness ? 0 : 100000) + 4 * std::abs(key.weight - wanted.weight)
            + (key.slant == wanted.slant ? 0 : 2) + (style == usualStyle ? 0 : 1);
        if (distance < bestDistance) {
            bestDistance = distance;
            nearest = style;
        }
    }
    return nearest;
}

QString currentText(const QListView *list)
{
    return list->currentIndex().data().toString();
}

} // namespace

PaneFontDialog::PaneFontDialog(QWidget *parent) : QFontDialog(parent)
{
    setOption(QFontDialog::DontUseNativeDialog);
    keepEffectsOut();
    // The dialog makes its family, style and size lists in this order.
    const auto lists = findChildren<QListView *>(Qt::FindDirectChildrenOnly);
    if (lists.size() == 3) {
        families_ = lists[0];
        styles_ = lists[1];
        connect(styles_->selectionModel(), &QItemSelectionModel::currentChanged, this,
                &PaneFontDialog::keepStyleAcrossFamilies);
    }
    dialogs::keepWithinScreen(this);
}

// The panes take face, style and size only: no effects section. Its row
// keeps its height, since the sample box beside it spans that row and its
// text box takes only the height the rows leave it: without the row it
// shows no text at all.
void PaneFontDialog::keepEffectsOut()
{
    auto *grid = qobject_cast<QGridLayout *>(layout());
    const auto groups = findChildren<QGroupBox *>();
    for (QGroupBox *group : groups) {
        if (group->findChildren<QCheckBox *>().isEmpty())
            continue;
        const int index = grid ? grid->indexOf(group) : -1;
        if (index >= 0) {
            int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
            grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
            grid->setRowMinimumHeight(row, group->sizeHint().height());
        }
        group->hide();
    }
}

void PaneFontDialog::keepStyleAcrossFamilies()
{
    const QString family = currentText(families_);
    const QString style = currentText(styles_);
    if (style.isEmpty())
        return;
    const bool fellBack = !shownFamily_.isEmpty() && family != shownFamily_
        && !QFontDatabase::styles(family).contains(shownStyle_);
    if (fellBack) {
        const QString nearest = nearestStyle(family, keyOf(shownFamily_, shownStyle_));
        shownFamily_ = family;
        shownStyle_ = nearest;
        if (nearest != style) {
            // Comes back here, with the family the same.
            const QAbstractItemModel *model = styles_->model();
            for (int row = 0; row < model->rowCount(); ++row) {
                if (model->index(row, 0).data().toString() == nearest) {
                    styles_->setCurrentIndex(model->index(row, 0));
                    break;
                }
            }
        }
        return;
    }
    shownFamily_ = family;
    shownStyle_ = style;
}

std::optional<QFont> PaneFontDialog::choose(const QFont &inUse)
{
    // The dialog's own current font follows the user's clicks even when the
    // choice is cancelled, so each run starts from the font in use. The
    // style it is given is the one it shows: nothing to carry over.
    shownFamily_.clear();
    setCurrentFont(inDialogTerms(inUse));
    const QFont shownAtStart = currentFont();
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    const QFont chosen = selectedFont();
    if (chosen == shownAtStart)
        return std::nullopt;
    return chosen;
}

QFont PaneFontDialog::inDialogTerms(const QFont &font)
{
    const QFontInfo shown(font);
    const QString family = shown.family();
    // The face in use by its own name where the database lists it; by weight
    // and slant otherwise, oblique told apart from upright (the database's
    // italic() says no to an oblique face, so a match on italic() alone could
    // give an upright font the style "Oblique").
    QString style = shown.styleName();
    if (!QFontDatabase::styles(family).contains(style))
        style = nearestStyle(family, {shown.weight(), shown.style()});
    QFont dialogFont(family);
    dialogFont.setPointSizeF(shown.pointSizeF());
    dialogFont.setWeight(QFont::Weight(shown.weight()));
    dialogFont.setStyle(shown.style());
    dialogFont.setStyleName(style);
    return dialogFont;
}
