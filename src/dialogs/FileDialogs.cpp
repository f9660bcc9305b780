#include "FileDialogs.h"

#include "DesktopPlatform.h"
#include "FileTypeFilters.h"

#include <QFileDialog>

namespace dialogs {

namespace {

QFileDialog *makeFileDialog(QWidget *parent, const QString &title, const QStringList &filters,
                            QFileDialog::AcceptMode mode)
{
    auto *dialog = new QFileDialog(parent, title);
    dialog->setOption(QFileDialog::DontUseNativeDialog, !platform::usesSystemFileDialogs());
    dialog->setAcceptMode(mode);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilters(filters);
    dialog->setSizeGripEnabled(true);
    return dialog;
}

} // namespace

QFileDialog *makeOpenDialog(QWidget *parent)
{
    QFileDialog *dialog = makeFileDialog(parent, QStringLiteral("Открыть"), dialogs::fileTypesForOpen(),
                                         QFileDialog::AcceptOpen);
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    return dialog;
}

QFileDialog *makeSaveDialog(QWidget *parent)
{
    QFileDialog *dialog = makeFileDialog(parent, QStringLiteral("Сохранить"), dialogs::fileTypesForSave(),
                                         QFileDialog::AcceptSave);
    // Save asks its own question, about the name it really writes.
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    return dialog;
}

QString chosenFileType(const QFileDialog *dialog)
{
    const QString selected = dialog->selectedNameFilter();
    const QStringList types = dialog->nameFilters();
    for (const QString &type : types) {
        if (type == selected || type.startsWith(selected + QStringLiteral(" (")))
            return type;
    }
    return selected;
}

} // namespace dialogs
