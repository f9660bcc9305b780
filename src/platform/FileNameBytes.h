#pragma once

// A file name on Linux is bytes in no promised encoding: a name made on
// Windows holds Windows-1251 letters, one from an old archive anything at
// all. The toolkit decodes names as UTF-8 and puts U+FFFD where they are not,
// which no longer names the file. These keep such a name whole in a
// QString: UTF-8 decoded, and each byte that is not UTF-8 as the lone
// surrogate U+DC80 + (byte - 0x80), which no UTF-8 decodes to, so that the
// bytes come back exactly. Only the program's own code that knows this
// (platform/FileToRead.h, files/EscapedName.h) may give such a name to the
// system or show it; the toolkit's file classes would lose those bytes.

#include <QString>

#include <string>
#include <string_view>

namespace platform {

QString fileNameFromBytes(std::string_view bytes);

// The bytes `name` stands for: what fileNameFromBytes took, or UTF-8 for a
// name from anywhere else.
std::string fileNameBytes(const QString &name);

} // namespace platform
