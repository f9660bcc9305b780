#include "FontDialogs.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QGroupBox>

namespace dialogs {

QFontDialog *makePaneFontDialog(QWidget *parent)
{
    auto *dialog = new QFontDialog(parent);
    dialog->setOption(QFontDialog::DontUseNativeDialog);
    // The panes take face, style and size only: no effects section.
    const auto groups = dialog->findChildren<QGroupBox *>();
    for (QGroupBox *group : groups) {
        if (!group->findChildren<QCheckBox *>().isEmpty())
            group->hide();
    }
    return dialog;
}

QFont inDialogTerms(const QFont &font)
{
    const QFontInfo shown(font);
    QFont dialogFont(shown.family());
    dialogFont.setPointSizeF(shown.pointSizeF());
    dialogFont.setWeight(QFont::Weight(shown.weight()));
    dialogFont.setItalic(shown.italic());
    const QStringList styles = QFontDatabase::styles(shown.family());
    for (const QString &style : styles) {
        if (QFontDatabase::weight(shown.family(), style) == shown.weight()
            && QFontDatabase::italic(shown.family(), style) == shown.italic()) {
            dialogFont.setStyleName(style);
            break;
        }
    }
    return dialogFont;
}

} // namespace dialogs
