#pragma once

// The names of files that reach the window from the toolkit (a drop, a file
// dialog), as the system holds them: on Linux a name need not be UTF-8
// (platform/FileNameBytes.h), and the toolkit hands such a name over with
// U+FFFD in place of its bytes. On Windows names are UTF-16, which the
// toolkit keeps.

class QString;
class QUrl;

namespace platform {

// The local file a dropped address names.
QString localFileName(const QUrl &url);

// The file a file dialog's choice stands for. The dialog lists a folder
// with each name decoded as UTF-8, U+FFFD for a byte that is not; where
// that name is not on the disk, the entry of its folder that decodes to it
// is taken, if only one does. Otherwise `chosen` as it is.
QString fileNameOnDisk(const QString &chosen);

} // namespace platform
