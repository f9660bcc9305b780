#pragma once

// Runs kloverin-cli as a child process the way a shell would, in a session
// of its own (so it has no controlling terminal unless a test gives it one)
// and with pipes or files as its standard streams.

#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace clitest {

// The executable under test: $KLOVERIN_CLI, or the one this build made.
std::string cliPath();

// The command that runs it: the executable and `arguments`, after the
// launcher named in $KLOVERIN_CLI_LAUNCHER if there is one (a ';'-separated
// command, as CMake writes lists). The Windows build runs this suite
// against kloverin-cli.exe that way, with Wine as the launcher.
std::vector<std::string> cliCommand(const std::vector<std::string> &arguments);

// True when the CLI runs through a launcher, that is as a Windows program:
// its terminal is Wine's console then, not a POSIX terminal.
bool cliHasLauncher();

struct ProcessResult {
    int exitCode = -1;  // -1 when the process did not exit by itself
    int termSignal = 0; // the signal that ended it, if any
    std::string out;    // empty when stdout went to a file
    std::string err;
    long maxResidentKiB = 0;

    // For assertion messages.
    std::string describe() const;
};

struct LaunchOptions {
    std::optional<std::string> stdinFile = {};  // otherwise a pipe from the test
    std::optional<std::string> stdoutFile = {}; // opened for appending; otherwise a pipe
    bool stdoutClosed = false;                  // started with descriptor 1 closed (`>&-`)
    std::optional<rlim_t> fileSizeLimit = {};   // RLIMIT_FSIZE, with SIGXFSZ ignored
    std::optional<rlim_t> memoryLimit = {};     // RLIMIT_AS, in bytes
    std::optional<uid_t> asUser = {};           // run as this user, group and no other (root only)
    std::vector<int> ignoredSignals = {};       // set to SIG_IGN, as nohup does, before the start
};

class CliProcess {
public:
    explicit CliProcess(const std::vector<std::string> &arguments, const LaunchOptions &options = {});
    ~CliProcess();
    CliProcess(const CliProcess &) = delete;
    CliProcess &operator=(const CliProcess &) = delete;

    // The test's ends of the pipes (-1 when a file was given instead).
    int input() const noexcept { return input_; }
    int output() const noexcept { return output_; }
    void closeInput();
    void closeOutput();

    void signal(int number);

    // True until the process has ended (its status is kept for wait()).
    bool running() const;

    // Writes all of `data` to the input, waiting while the pipe is full;
    // only for a process whose stdout does not need draining meanwhile.
    void send(std::string_view data);

    // Feeds `data` to the input, closes it, collects stdout and stderr to
    // their ends and waits for the process.
    ProcessResult communicate(std::string_view data = {});

    // Closes the input and waits, collecting what is left on the pipes.
    ProcessResult wait() { return communicate({}); }

private:
    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
    int error_ = -1;
};

// One run with `data` on a pipe to stdin.
ProcessResult runCli(const std::vector<std::string> &arguments, std::string_view data = {},
                     const LaunchOptions &options = {});

} // namespace clitest
