#pragma once

// What the user chose in an Open or Save dialog: the file and the encoding
// its file type stands for, and the name rule Save keeps to.

#include "codepage/TextEncoding.h"

#include <QString>

#include <optional>

class QFileDialog;
class QWidget;

namespace dialogs {

struct FileChoice {
    QString path;
    codepage::TextEncoding encoding;
};

// Runs a file dialog; it starts with the name and file type of its last
// accepted run, which is `acceptedFilter`'s job to keep. Nothing where the
// user cancelled.
std::optional<FileChoice> runFileDialog(QFileDialog *dialog, QString &acceptedFilter);

// The name Save writes: ".txt" added to a name that lacks it, in any case.
QString withTextExtension(const QString &path);

// The name Save writes for the name the user chose; nothing where a file of
// that name exists and the user, asked, would not have it replaced.
std::optional<QString> confirmedSaveName(QWidget *parent, const QString &chosen);

} // namespace dialogs
