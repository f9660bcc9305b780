#include "dialogs/FileChoice.h"

#include "commands/MessageBoxes.h"
#include "dialogs/FileDialogs.h"
#include "dialogs/FileTypeFilters.h"
#include "files/EscapedName.h"

#include <QFileDialog>
#include <QFileInfo>

namespace dialogs {

std::optional<FileChoice> runFileDialog(QFileDialog *dialog, QString &acceptedFilter)
{
    // A cancelled run leaves the next one where the last accepted run was.
    // Only a change is made: choosing a type in a save dialog also gives
    // the name shown that type's extension.
    if (chosenFileType(dialog) != acceptedFilter)
        dialog->selectNameFilter(acceptedFilter);
    if (dialog->exec() != QDialog::Accepted)
        return std::nullopt;
    const QString path = dialog->selectedFiles().value(0);
    dialog->selectFile(path);
    acceptedFilter = chosenFileType(dialog);
    return FileChoice{path, encodingOfFileType(acceptedFilter)};
}

QString withTextExtension(const QString &path)
{
    if (path.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive))
        return path;
    return path + QStringLiteral(".txt");
}

std::optional<QString> confirmedSaveName(QWidget *parent, const QString &chosen)
{
    const QString path = withTextExtension(chosen);
    const QFileInfo target(path);
    // Enter keeps the file: a replaced one cannot be brought back.
    if (target.exists() && !target.isDir()
        && !commands::askYesNo(parent, QStringLiteral("Файл «%1» уже существует. Заменить его?")
                                           .arg(files::escapedName(target.fileName())),
                               commands::DefaultAnswer::No))
        return std::nullopt;
    return path;
}

} // namespace dialogs
