#include "cli/Interruption.h"

#include "cli/CliMessages.h"

#include <unistd.h>

#include <climits>
#include <cstring>

namespace cli {
namespace {

// Every signal that ends a process by default and can be caught, but for
// the faults a bug raises (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT,
// SIGTRAP, SIGSYS), which are left to the debuggers and sanitizers that
// report them. SIGPIPE and SIGXFSZ are ignored instead (install()).
constexpr int kSignals[] = {
    SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU,
#ifdef SIGPOLL
    SIGPOLL,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};

char guardedPath[PATH_MAX];
volatile sig_atomic_t fileGuarded = 0;

int terminalFd = -1;
termios savedTerminal{};
volatile sig_atomic_t terminalGuarded = 0;

extern "C" void onInterrupt(int)
{
    if (terminalGuarded) {
        tcsetattr(terminalFd, TCSAFLUSH, &savedTerminal);
        [[maybe_unused]] auto ignored = write(terminalFd, "\n", 1);
    }
    if (fileGuarded)
        unlink(guardedPath);
    const char *message = messages::interrupted();
    [[maybe_unused]] auto ignored = write(STDERR_FILENO, message, std::strlen(message));
    _exit(1);
}

sigset_t interruptSignals()
{
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : kSignals)
        sigaddset(&set, signal);
    return set;
}

} // namespace

void interruption::install()
{
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    action.sa_mask = interruptSignals(); // one handler at a time
    for (const int signal : kSignals) {
        // A signal the parent ignores stays ignored, as for any program it
        // starts: under nohup a hang-up must not end the run, nor a Ctrl+C
        // at the terminal a job that a script started in the background.
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN)
            continue;
        sigaction(signal, &action, nullptr);
    }
    ::signal(SIGPIPE, SIG_IGN);
    // A file grown past the size limit then fails to be written (EFBIG)
    // and is told as the write error it is.
    ::signal(SIGXFSZ, SIG_IGN);
}

bool interruption::guardFile(const std::string &path, NativeFile) noexcept
{
    if (path.size() >= sizeof guardedPath)
        return false;
    std::memcpy(guardedPath, path.c_str(), path.size() + 1);
    fileGuarded = 1;
    return true;
}

void interruption::releaseFile() noexcept { fileGuarded = 0; }

void interruption::guardTerminal(NativeFile terminal, const TerminalMode &saved) noexcept
{
    terminalFd = terminal;
    savedTerminal = saved;
    terminalGuarded = 1;
}

void interruption::releaseTerminal() noexcept { terminalGuarded = 0; }

interruption::Hold::Hold() noexcept
{
    const sigset_t set = interruptSignals();
    sigprocmask(SIG_BLOCK, &set, &previous_);
}

interruption::Hold::~Hold() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }

} // namespace cli
