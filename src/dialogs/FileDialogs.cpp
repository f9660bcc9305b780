#include "FileDialogs.h"

#include "DesktopPlatform.h"
#include "FileTypeFilters.h"

#include <QFileDialog>

namespace FileDialogs {

namespace {

QFileDialog *makeFileDialog(QWidget *parent, const QString &title, const QStringList &filters,
                            QFileDialog::AcceptMode mode)
{
    auto *dialog = new QFileDialog(parent, title);
    dialog->setOption(QFileDialog::DontUseNativeDialog, !DesktopPlatform::usesSystemFileDialogs());
    dialog->setAcceptMode(mode);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilters(filters);
    dialog->setSizeGripEnabled(true);
    return dialog;
}

} // namespace

QFileDialog *makeOpenDialog(QWidget *parent)
{
    QFileDialog *dialog = makeFileDialog(parent, QStringLiteral("Открыть"), FileTypeFilters::forOpen(),
                                         QFileDialog::AcceptOpen);
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    return dialog;
}

QFileDialog *makeSaveDialog(QWidget *parent)
{
    QFileDialog *dialog = makeFileDialog(parent, QStringLiteral("Сохранить"), FileTypeFilters::forSave(),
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

} // namespace FileDialogs
