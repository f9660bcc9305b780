#pragma once

// The main window's Open and Save dialogs: the system's own where the
// desktop system has them, resizable, offering the file types of
// FileTypeFilters.h.

#include <QString>
#include <QtGlobal>

class QFileDialog;
class QWidget;

namespace dialogs {

QFileDialog *makeOpenDialog(QWidget *parent);
QFileDialog *makeSaveDialog(QWidget *parent);
// For a file of any kind, saved byte for byte (a strong letter's content
// that is no text): every file shown, no extension added.
QFileDialog *makeContentSaveDialog(QWidget *parent);

// The file type chosen, pattern included: with the patterns hidden, some
// versions of the toolkit's own dialog report the shown name alone.
QString chosenFileType(const QFileDialog *dialog);

// A file's size as the dialogs show it: "1 байт", "2 байта", "9 байт";
// from 1024 bytes on in kilobytes of 1024 bytes and larger units, as
// Russian writes them: "2,93 кБ".
QString fileSizeText(qint64 bytes);

} // namespace dialogs
