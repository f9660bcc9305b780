#pragma once

// Runs kloverin-cli with a pseudo-terminal as its controlling terminal,
// and its standard streams on files: what the test reads from the
// terminal's master side is exactly what the program showed there.

#include <sys/types.h>
#include <termios.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace clitest {

class PtySession {
public:
    // An empty file name leaves that stream on the terminal. `inChild` runs
    // in the program's process before its exec (to change its user, say).
    PtySession(const std::vector<std::string> &arguments, const std::string &stdinFile,
               const std::string &stdoutFile, const std::string &stderrFile,
               const std::function<void()> &inChild = {});
    ~PtySession();
    PtySession(const PtySession &) = delete;
    PtySession &operator=(const PtySession &) = delete;

    // Reads the terminal until its output, from the start, holds `text` the
    // given number of times; false on timeout or when the program ended.
    bool waitFor(std::string_view text, int occurrences = 1);

    // Keys typed at the terminal.
    void type(std::string_view keys);

    // Waits for the program; returns its exit code (-1 when killed).
    int finish();

    // The program's process.
    pid_t pid() const noexcept { return pid_; }

    // Everything the terminal showed so far.
    const std::string &screen() const noexcept { return screen_; }

    // The terminal's settings as the program left them.
    termios settings() const;

private:
    bool readSome(int timeoutMs);
    bool exited() const; // without collecting its status

    pid_t pid_ = -1;
    int master_ = -1;
    std::string screen_;
};

} // namespace clitest
