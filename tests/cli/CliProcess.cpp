/*
 * Starts kloverin-cli, directly or through a launcher, with its standard streams on pipes or
 * files, and collects what it writes and how it ends. The constructor forks and applies the launch
 * options in the child before exec. The parent keeps the other pipe ends, where -1 stands for a
 * closed or unused one. A test may then feed the process step by step, but communicate() is what
 * drains the output, reaps the process and gives the result; runCli() does it all in one call. A
 * process not reaped by then is killed by the destructor.
 */
#include "CliProcess.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace clitest {
namespace {

// Long enough for the slowest test on a busy machine, short enough that a
// hang fails the test instead of the whole run.
constexpr std::chrono::seconds kTimeout{120};

// Resetting to -1 makes a second call harmless and tells communicate() that this stream is
// finished.
void closeFd(int &fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

void makePipe(int fds[2])
{
    // Close-on-exec leaves the program only the copies made by dup2. If it inherited the writing
    // end of its own input, it would never see the end of that input.
    if (::pipe2(fds, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe2 failed");
}

} // namespace

std::string cliPath()
{
    if (const char *path = std::getenv("KLOVERIN_CLI"); path && *path)
        return path;
    return KLOVERIN_CLI_PATH;
}

std::vector<std::string> cliCommand(const std::vector<std::string> &arguments)
{
    std::vector<std::string> command;
    if (const char *launcher = std::getenv("KLOVERIN_CLI_LAUNCHER"); launcher && *launcher) {
        std::string_view rest = launcher;
        // Splits at semicolons: "a;b" gives a and b, "a;;b" has an empty argument in the middle,
        // and a trailing semicolon adds nothing.
        for (auto end = rest.find(';'); !rest.empty(); end = rest.find(';')) {
            command.emplace_back(rest.substr(0, end));
            rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        }
    }
    command.push_back(cliPath());
    command.insert(command.end(), arguments.begin(), arguments.end());
    return command;
}

bool cliHasLauncher()
{
    const char *launcher = std::getenv("KLOVERIN_CLI_LAUNCHER");
    return launcher && *launcher;
}

std::string ProcessResult::describe() const
{
    return "exit code " + std::to_string(exitCode) + ", signal " + std::to_string(termSignal)
        + ", stderr: \"" + err + "\"";
}

CliProcess::CliProcess(const std::vector<std::string> &arguments, const LaunchOptions &options)
{
    // A process that stops reading early must fail a test, not kill it.
    ::signal(SIGPIPE, SIG_IGN);
    // Built before the fork, since allocating memory is not async-signal-safe. argv points into
    // these strings, so they must outlive it.
    std::vector<std::string> argumentStore = cliCommand(arguments);
    std::vector<char *> argv;
    for (auto &argument : argumentStore)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    // A pipe not made keeps -1, which closeFd and poll both pass over.
    int in[2] = {-1, -1}, out[2] = {-1, -1}, err[2] = {-1, -1};
    int stdinFd = -1, stdoutFd = -1;
    if (options.stdinFile) {
        stdinFd = ::open(options.stdinFile->c_str(), O_RDONLY | O_CLOEXEC);
        if (stdinFd < 0)
            throw std::runtime_error("cannot open " + *options.stdinFile);
    } else {
        makePipe(in);
        stdinFd = in[0];
    }
    if (options.stdoutFile) {
        // An existing file is appended to, not emptied.
        stdoutFd = ::open(options.stdoutFile->c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        if (stdoutFd < 0)
            throw std::runtime_error("cannot open " + *options.stdoutFile);
    } else {
        makePipe(out);
        stdoutFd = out[1];
    }
    makePipe(err);

    pid_ = ::fork();
    if (pid_ < 0)
        throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        // Only async-signal-safe calls from here to exec.
        ::setsid();
        ::dup2(stdinFd, STDIN_FILENO);
        if (options.stdoutClosed)
            ::close(STDOUT_FILENO);
        else
            ::dup2(stdoutFd, STDOUT_FILENO);
        ::dup2(err[1], STDERR_FILENO);
        // With SIGXFSZ ignored, which exec preserves, a write beyond the limit fails with EFBIG
        // instead of killing the process.
        if (options.fileSizeLimit) {
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{*options.fileSizeLimit, *options.fileSizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        if (options.memoryLimit) {
            const rlimit limit{*options.memoryLimit, *options.memoryLimit};
            ::setrlimit(RLIMIT_AS, &limit);
        }
        // The user ID goes last: once it is given up, the process may no longer change its groups.
        // Exit code 126 marks a failure here, 127 a failed exec.
        if (options.asUser
            && (::setgroups(0, nullptr) != 0 || ::setgid(*options.asUser) != 0 || ::setuid(*options.asUser) != 0))
            ::_exit(126);
        ::signal(SIGPIPE, SIG_DFL);
        // After the reset of SIGPIPE, so that a test may list SIGPIPE too.
        for (const int ignored : options.ignoredSignals)
            ::signal(ignored, SIG_IGN);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    if (options.stdinFile)
        ::close(stdinFd);
    if (options.stdoutFile)
        ::close(stdoutFd);
    // The parent must drop its copies of the child's ends: while it held out[1] or err[1], reading
    // would never reach end of file.
    closeFd(in[0]);
    closeFd(out[1]);
    closeFd(err[1]);
    input_ = in[1];
    output_ = out[0];
    error_ = err[0];
    // The test writes and reads without blocking, so a full pipe on one
    // side never stalls the other.
    if (input_ >= 0)
        ::fcntl(input_, F_SETFL, O_NONBLOCK);
}

CliProcess::~CliProcess()
{
    // Still positive only if communicate() has not reaped the process; waiting after the kill
    // leaves no zombie.
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    closeFd(input_);
    closeFd(output_);
    closeFd(error_);
}

void CliProcess::closeInput() { closeFd(input_); }

void CliProcess::closeOutput() { closeFd(output_); }

void CliProcess::signal(int number) { ::kill(pid_, number); }

bool CliProcess::running() const
{
    siginfo_t info{};
    // WNOWAIT leaves the exit status for communicate() to collect. With WNOHANG, a process still
    // running gives success and a zero si_pid.
    return ::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0
        && info.si_pid == 0;
}

void CliProcess::send(std::string_view data)
{
    while (!data.empty()) {
        pollfd fd{input_, POLLOUT, 0};
        // The limit applies to each wait, not to the whole call. Nothing reads the output
        // meanwhile, so a process blocked on a full output pipe ends up here as well.
        if (::poll(&fd, 1, static_cast<int>(kTimeout.count() * 1000)) <= 0)
            throw std::runtime_error("kloverin-cli stopped reading its input");
        const ssize_t n = ::write(input_, data.data(), data.size());
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            throw std::runtime_error("cannot write to kloverin-cli's input");
        if (n > 0)
            data.remove_prefix(static_cast<std::size_t>(n));
    }
}

ProcessResult CliProcess::communicate(std::string_view data)
{
    ProcessResult result;
    // No data means an immediate end of input.
    if (data.empty())
        closeInput();
    const auto deadline = std::chrono::steady_clock::now() + kTimeout;
    char buffer[65536];
    while (input_ >= 0 || output_ >= 0 || error_ >= 0) {
        pollfd fds[3] = {{input_, POLLOUT, 0}, {output_, POLLIN, 0}, {error_, POLLIN, 0}};
        // Wakes at least once a second, so the deadline is checked even when the process is
        // silent. Descriptors of -1 are ignored and report no events.
        const int ready = ::poll(fds, 3, 1000);
        if (ready < 0 && errno != EINTR)
            throw std::runtime_error("poll failed");
        if (std::chrono::steady_clock::now() > deadline) {
            ADD_FAILURE() << "kloverin-cli did not finish in time";
            ::kill(pid_, SIGKILL);
            // The wait below still collects the killed process, so the result carries signal 9 and
            // the output read so far.
            break;
        }
        // Any event counts, not just POLLOUT: when the reader is gone, poll reports an error, and
        // the failing write then closes the input.
        if (fds[0].revents != 0) {
            const ssize_t n = ::write(input_, data.data(), data.size());
            if (n > 0)
                data.remove_prefix(static_cast<std::size_t>(n));
            if (data.empty() || (n < 0 && errno != EAGAIN && errno != EINTR))
                closeInput(); // done, or the process stopped reading
        }
        for (auto [index, fd, target] : {std::tuple{1, &output_, &result.out},
                                         std::tuple{2, &error_, &result.err}}) {
            if (fds[index].revents == 0)
                continue;
            // After a hang-up, data left in the pipe is still read, round by round, until read
            // returns 0.
            const ssize_t n = ::read(*fd, buffer, sizeof buffer);
            if (n > 0)
                target->append(buffer, static_cast<std::size_t>(n));
            else if (n == 0 || errno != EINTR)
                closeFd(*fd);
        }
    }
    int status = 0;
    // wait4 gives the usage of this one child, while getrusage would give the peak over all
    // children reaped so far.
    rusage usage{};
    ::wait4(pid_, &status, 0, &usage);
    pid_ = -1;
    if (WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        result.termSignal = WTERMSIG(status);
    result.maxResidentKiB = usage.ru_maxrss;
    return result;
}

ProcessResult runCli(const std::vector<std::string> &arguments, std::string_view data,
                     const LaunchOptions &options)
{
    ProcessResult result = CliProcess(arguments, options).communicate(data);
    // Under Wine, a start now and then (a few in a thousand, on a loaded
    // machine) ends at once with status 1 and not a byte on either stream,
    // for a command that passes before and after it. kloverin-cli never ends
    // so: every failure of its own says why on standard error, as the Linux
    // run of these tests checks. Such a start is made once more, and said.
    if (cliHasLauncher() && result.exitCode == 1 && result.out.empty() && result.err.empty()) {
        std::fprintf(stderr, "runCli: kloverin-cli under the launcher ended with status 1 and said nothing; "
                             "started once more\n");
        // Whatever the second run gives is returned; there is no third.
        result = CliProcess(arguments, options).communicate(data);
    }
    return result;
}

} // namespace clitest
