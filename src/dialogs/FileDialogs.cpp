#include "dialogs/FileDialogs.h"

#include "dialogs/FileTypeFilters.h"
#include "dialogs/FileTypesByName.h"
#include "dialogs/ScreenFit.h"
#include "platform/DesktopPlatform.h"
#include "russian/Plural.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QStyledItemDelegate>
#include <QTreeView>

namespace dialogs {

namespace {

// The toolkit's dialog takes the size's unit from the system's locale data,
// where Russian has "байты" whatever the number ("9 байты"); its
// translations cannot reach that text, so the size column is drawn anew.
class FileSizeDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const auto *files = qobject_cast<const QFileSystemModel *>(index.model());
        if (files && index.column() == 1 && !files->isDir(index))
            option->text = fileSizeText(files->size(index));
    }
};

QFileDialog *makeFileDialog(QWidget *parent, const QString &title, const QStringList &filters,
                            QFileDialog::AcceptMode mode)
{
    auto *dialog = new QFileDialog(parent, title);
    dialog->setOption(QFileDialog::DontUseNativeDialog, !platform::usesSystemFileDialogs());
    dialog->setAcceptMode(mode);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilters(filters);
    dialog->setSizeGripEnabled(true);
    dialogs::keepWithinScreen(dialog);
    dialog->setItemDelegate(new FileSizeDelegate(dialog));
    // Kept for as long as the dialog, which does not own it.
    auto *types = new FileTypesByName;
    dialog->setIconProvider(types);
    QObject::connect(dialog, &QObject::destroyed, [types] { delete types; });
    // The places at the left and the size, type and date columns as wide as
    // what they show: the dialog sizes them for English texts, and cuts
    // "Компьютер" and "Текстовый документ".
    if (auto *places = dialog->findChild<QAbstractItemView *>(QStringLiteral("sidebar")))
        places->setMinimumWidth(places->sizeHintForColumn(0) + 2 * places->frameWidth());
    if (auto *details = dialog->findChild<QTreeView *>(QStringLiteral("treeView"))) {
        for (int column = 1; column < details->header()->count(); ++column)
            details->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    // A name accepted with Enter while the name completion shows its list
    // would leave the list on the screen, catching the next click.
    if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))) {
        QObject::connect(dialog, &QDialog::finished, name, [name] {
            if (QCompleter *completer = name->completer())
                completer->popup()->hide();
        });
    }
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

QFileDialog *makeContentSaveDialog(QWidget *parent)
{
    return makeFileDialog(parent, QStringLiteral("Сохранить файл из письма"), {QStringLiteral("Все файлы (*)")},
                          QFileDialog::AcceptSave);
}

QString fileSizeText(qint64 bytes)
{
    if (bytes >= 1024)
        return QLocale(QLocale::Russian, QLocale::Russia).formattedDataSize(bytes, 2, QLocale::DataSizeTraditionalFormat);
    return QString::fromStdString(russian::byteCount(std::uint64_t(bytes)));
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
