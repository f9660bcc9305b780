#pragma once

// What SIGINT, SIGTERM and SIGHUP must not leave behind: a temporary output
// file, and a terminal with its echo turned off. The handler removes what is
// registered here, restores the terminal, says "прервано" and exits with
// status 1; only async-signal-safe calls run in it.
//
// SIGPIPE is ignored, so that a closed pipe downstream shows up as EPIPE
// from write() and ends the program through the ordinary error path.

#include <signal.h>
#include <termios.h>

namespace cli {

class Interruption {
public:
    static void install();

    // `path` is copied; a path too long to keep is refused with false, and
    // the caller then must not create the file.
    static bool guardFile(const char *path) noexcept;
    static void releaseFile() noexcept;

    static void guardTerminal(int fd, const termios &saved) noexcept;
    static void releaseTerminal() noexcept;

    // Holds the signals back while alive: for the steps that must happen
    // together, such as creating the temporary file and registering it, or
    // renaming it into place and forgetting it.
    class Hold {
    public:
        Hold() noexcept;
        ~Hold();
        Hold(const Hold &) = delete;
        Hold &operator=(const Hold &) = delete;

    private:
        sigset_t previous_;
    };
};

} // namespace cli
