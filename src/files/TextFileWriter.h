#pragma once

// Writes a text file atomically: the bytes go to a temporary file in the same
// folder, which replaces the target only once everything is written, so a
// failed save leaves an earlier file of that name as it was and no partial
// file behind.

#include <QString>

#include <string_view>

namespace files {

void write(const QString &path, std::string_view bytes);

} // namespace files
