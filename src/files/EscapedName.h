#pragma once

// A file's name, or any other text the user gave, as the window's boxes
// show it: control characters and bytes that are not UTF-8 as \xHH
// (codepage/EscapedText.h). A newline in a name would otherwise break the
// box's text into lines that seem to be the program's own words.

#include <QString>

namespace files {

QString escapedName(const QString &name);

// The file's full path, with the system's separators.
QString escapedFullPath(const QString &path);

} // namespace files
