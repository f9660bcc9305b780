/*
 * Runs the command-line program on a pseudo-terminal of its own, so a test can type at it and read
 * what it shows there. The constructor forks the child and can point its standard streams at
 * files. Terminal output piles up in screen_, which readSome fills and waitFor searches. finish
 * reaps the child and gives its exit code; the destructor kills a child that was never finished.
 */
#include "PtySession.h"

#include "CliProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <stdexcept>

namespace clitest {
namespace {

// Generous: a Windows program's first start under Wine on a busy machine
// takes tens of seconds.
constexpr auto kTimeout = std::chrono::seconds(120);

// Overlapping matches count too, since the search resumes one byte after each hit: "aa" is found
// twice in "aaa".
std::size_t count(std::string_view haystack, std::string_view needle)
{
    std::size_t found = 0;
    for (auto at = haystack.find(needle); at != std::string_view::npos; at = haystack.find(needle, at + 1))
        ++found;
    return found;
}

} // namespace

PtySession::PtySession(const std::vector<std::string> &arguments, const std::string &stdinFile,
                       const std::string &stdoutFile, const std::string &stderrFile,
                       const std::function<void()> &inChild)
{
    std::vector<std::string> store = cliCommand(arguments);
    // These pointers lead into the strings of store, which must stay unchanged until execv.
    std::vector<char *> argv;
    for (auto &argument : store)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    // Opened before the fork, so a failure is thrown in the test process. O_CLOEXEC closes these
    // descriptors at exec, while the dup2 copies in the child stay open.
    const int in = stdinFile.empty() ? -1 : ::open(stdinFile.c_str(), O_RDONLY | O_CLOEXEC);
    const int out = stdoutFile.empty() ? -1 : ::open(stdoutFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int err = stderrFile.empty() ? -1 : ::open(stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if ((in < 0 && !stdinFile.empty()) || (out < 0 && !stdoutFile.empty()) || (err < 0 && !stderrFile.empty()))
        throw std::runtime_error("cannot open the standard stream files");

    pid_ = ::forkpty(&master_, nullptr, nullptr, nullptr);
    if (pid_ < 0)
        throw std::runtime_error("forkpty failed");
    if (pid_ == 0) {
        // The terminal stays the controlling one, and stays open on a spare
        // descriptor so that the master side never sees it closed while the
        // program runs; the standard streams become the files.
        ::dup2(STDIN_FILENO, 10);
        if (in >= 0)
            ::dup2(in, STDIN_FILENO);
        if (out >= 0)
            ::dup2(out, STDOUT_FILENO);
        if (err >= 0)
            ::dup2(err, STDERR_FILENO);
        // Runs after the redirection, so it sees the streams the program will get.
        if (inChild)
            inChild();
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    if (in >= 0)
        ::close(in);
    if (out >= 0)
        ::close(out);
    if (err >= 0)
        ::close(err);
}

PtySession::~PtySession()
{
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0)
        ::close(master_);
}

// False means nothing was added to screen_: a timeout, an error or the end of the terminal.
bool PtySession::readSome(int timeoutMs)
{
    pollfd fd{master_, POLLIN, 0};
    if (::poll(&fd, 1, timeoutMs) <= 0)
        return false;
    char buffer[4096];
    const ssize_t n = ::read(master_, buffer, sizeof buffer);
    if (n <= 0) // EIO: every slave side is closed, the program has ended
        return false;
    screen_.append(buffer, static_cast<std::size_t>(n));
    return true;
}

bool PtySession::exited() const
{
    siginfo_t info{};
    // WNOWAIT leaves the child unreaped, so finish can still collect its status. While it runs,
    // si_pid stays 0.
    return ::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0
        && info.si_pid == pid_;
}

// Occurrences are counted from the start of the session, so a second identical prompt needs 2, not
// 1.
bool PtySession::waitFor(std::string_view text, int occurrences)
{
    const auto enough = [&] { return count(screen_, text) >= static_cast<std::size_t>(occurrences); };
    const auto deadline = std::chrono::steady_clock::now() + kTimeout;
    while (!enough()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        if (!readSome(200) && exited()) {
            // Output may have come between the last read and the exit, so it is drained before the
            // final count.
            while (readSome(0)) {
            }
            return enough();
        }
    }
    return true;
}

void PtySession::type(std::string_view keys)
{
    while (!keys.empty()) {
        const ssize_t n = ::write(master_, keys.data(), keys.size());
        if (n < 0 && errno != EINTR)
            throw std::runtime_error("cannot type at the terminal");
        if (n > 0)
            keys.remove_prefix(static_cast<std::size_t>(n));
    }
}

int PtySession::finish()
{
    const auto deadline = std::chrono::steady_clock::now() + kTimeout;
    int status = 0;
    while (::waitpid(pid_, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
            break;
        }
        // Reading goes on during the wait, since a full terminal buffer would block the program.
        readSome(50);
    }
    // The number may be reused once reaped, so the destructor must not signal it.
    pid_ = -1;
    while (readSome(0)) {
    }
    // A program ended by a signal, the timeout's SIGKILL included, gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

termios PtySession::settings() const
{
    termios t{};
    if (::tcgetattr(master_, &t) != 0)
        throw std::runtime_error("tcgetattr failed");
    return t;
}

} // namespace clitest
