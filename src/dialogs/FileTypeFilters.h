#pragma once

// The file types Open and Save offer, each in every encoding. The encoding
// is chosen with the file type because the type list is the one choice that
// the system's own file dialogs (on Windows) and the toolkit's dialog both
// offer and report back; a control of our own could be added only to the
// toolkit's. Windows-1251 comes first, so a dialog starts with the bytes as
// they are.

#include "codepage/TextEncoding.h"

#include <QStringList>

namespace dialogs {

QStringList fileTypesForOpen();
QStringList fileTypesForSave();

// The encoding a filter of the lists above stands for.
codepage::TextEncoding encodingOfFileType(const QString &filter);

} // namespace dialogs
