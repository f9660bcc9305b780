#pragma once

// The whole program between the entry point and the exit status, the same
// on every system; posix/MainPosix.cpp and windows/MainWindows.cpp only hand it the
// arguments in UTF-8.

#include <string>
#include <vector>

namespace cli {

// `arguments` without the program name. Returns the exit status.
int runProgram(const std::vector<std::string> &arguments);

} // namespace cli
