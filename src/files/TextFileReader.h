#pragma once

// Reads a text file whole, as the bytes it holds, refusing a file larger than
// the pane that is to show it before reading it. Failures are thrown as
// CommandFailure with the messages the user sees.

#include <QString>

#include <cstddef>
#include <string>

namespace TextFileReader {

std::string read(const QString &path, std::size_t capacity);

} // namespace TextFileReader
