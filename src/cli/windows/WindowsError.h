#pragma once

// Windows' error codes (GetLastError) as the errno values the rest of the
// program reports in Russian, so that a missing file or a full disk reads
// the same on both systems. A code without an errno counterpart is passed
// on negated, and shown with its number. Windows only.

#include <system_error>

namespace cli {

int errorFromWindows(unsigned long code) noexcept;

// The last error of the calling thread, ready to throw.
std::system_error lastWindowsError();

} // namespace cli
