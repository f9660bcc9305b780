#pragma once

// What an interruption must not leave behind: a temporary output file, and
// a terminal with its echo turned off. On POSIX that is every signal that
// ends a process by default and can be caught (SIGINT, SIGTERM, SIGHUP,
// SIGQUIT, SIGUSR1, SIGALRM, ...), each unless the parent had it ignored
// (nohup), but for the faults of a bug; on Windows Ctrl+C, Ctrl+Break and
// the closing of the console, of the session or of the system. The handler removes what is registered
// here, restores the terminal, says "прервано" and exits with status 1.
// (posix/InterruptionPosix.cpp, windows/InterruptionWindows.cpp.)
//
// On POSIX SIGPIPE and SIGXFSZ are ignored, so that a closed pipe
// downstream and a file past the size limit show up as EPIPE and EFBIG from
// write() and end the program through the ordinary error path; Windows
// reports them that way by itself.

#include "cli/FileHandle.h"

#include <string>

#ifdef _WIN32
namespace cli {
using TerminalMode = unsigned long; // the console input mode
}
#else
#include <signal.h>
#include <termios.h>
namespace cli {
using TerminalMode = termios;
}
#endif

namespace cli {

namespace interruption {

void install();

// `path` is copied; a path too long to keep is refused with false, and the
// caller then must not create the file. `file` is its open handle, which
// Windows wants closed before the file can go.
bool guardFile(const std::string &path, NativeFile file) noexcept;
void releaseFile() noexcept;

void guardTerminal(NativeFile terminal, const TerminalMode &saved) noexcept;
void releaseTerminal() noexcept;

// Holds interruptions back while alive: for the steps that must happen
// together, such as creating the temporary file and registering it, or
// renaming it into place and forgetting it.
class Hold {
public:
    Hold() noexcept;
    ~Hold();
    Hold(const Hold &) = delete;
    Hold &operator=(const Hold &) = delete;

private:
#ifndef _WIN32
    sigset_t previous_;
#endif
};

} // namespace interruption

} // namespace cli
