#pragma once

// The main window's Open and Save dialogs: the system's own where the
// desktop system has them, resizable, offering the file types of
// FileTypeFilters.h.

#include <QString>

class QFileDialog;
class QWidget;

namespace dialogs {

QFileDialog *makeOpenDialog(QWidget *parent);
QFileDialog *makeSaveDialog(QWidget *parent);

// The file type chosen, pattern included: with the patterns hidden, some
// versions of the toolkit's own dialog report the shown name alone.
QString chosenFileType(const QFileDialog *dialog);

} // namespace dialogs
