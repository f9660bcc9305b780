#pragma once

// Writes a text file atomically: the bytes go to a temporary file in the same
// folder, which replaces the target only once everything is written, so a
// failed save leaves an earlier file of that name as it was and no partial
// file behind.

#include "codepage/TextEncoding.h"

#include <QString>

#include <string_view>

namespace files {

void write(const QString &path, std::string_view bytes);

// A Windows-1251 text written in `encoding`: as it is, as UTF-8, or as
// UTF-16 with the byte-order mark, as Notepad saves "Unicode".
void write(const QString &path, std::string_view text, codepage::TextEncoding encoding);

} // namespace files
