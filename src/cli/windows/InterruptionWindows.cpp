#include "cli/Interruption.h"

#include "cli/CliMessages.h"
#include "cli/TextOutput.h"
#include "cli/windows/WideText.h"

#include <windows.h>

namespace cli {
namespace {

// The handler runs on a thread of its own that Windows starts for the
// event, while the main thread goes on; this lock is what Hold holds, so
// the handler waits until a step in progress is complete.
CRITICAL_SECTION lock;
const struct LockInitializer {
    LockInitializer() noexcept { InitializeCriticalSection(&lock); }
} lockInitializer;

std::wstring guardedPath;
HANDLE guardedFile = INVALID_HANDLE_VALUE;
bool fileGuarded = false;

HANDLE terminal = INVALID_HANDLE_VALUE;
DWORD savedMode = 0;
bool terminalGuarded = false;

BOOL WINAPI onControl(DWORD) noexcept
{
    EnterCriticalSection(&lock);
    if (terminalGuarded) {
        SetConsoleMode(terminal, savedMode);
        // The Enter key never came; end the prompt's line as if it had.
        const HANDLE screen = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        if (screen != INVALID_HANDLE_VALUE) {
            DWORD written = 0;
            WriteConsoleW(screen, L"\r\n", 2, &written, nullptr);
            CloseHandle(screen);
        }
    }
    // Closed first: an open file cannot be deleted at once. The main
    // thread's next write then fails, but it never gets to report it.
    if (fileGuarded) {
        CloseHandle(guardedFile);
        DeleteFileW(guardedPath.c_str());
    }
    try {
        writeText(TextStream::Error, messages::interrupted());
    } catch (...) {
        // Nowhere left to say it.
    }
    // At once, as _exit() on POSIX: the main thread is stopped wherever it
    // is, and nothing of its half-done work runs on.
    TerminateProcess(GetCurrentProcess(), 1);
    return TRUE;
}

} // namespace

void interruption::install() { SetConsoleCtrlHandler(onControl, TRUE); }

bool interruption::guardFile(const std::string &path, NativeFile file) noexcept
{
    guardedFile = file;
    try {
        guardedPath = widePath(path);
    } catch (...) {
        return false;
    }
    fileGuarded = true;
    return true;
}

void interruption::releaseFile() noexcept { fileGuarded = false; }

void interruption::guardTerminal(NativeFile file, const TerminalMode &saved) noexcept
{
    EnterCriticalSection(&lock);
    terminal = file;
    savedMode = saved;
    terminalGuarded = true;
    LeaveCriticalSection(&lock);
}

void interruption::releaseTerminal() noexcept
{
    EnterCriticalSection(&lock);
    terminalGuarded = false;
    LeaveCriticalSection(&lock);
}

interruption::Hold::Hold() noexcept { EnterCriticalSection(&lock); }

interruption::Hold::~Hold() { LeaveCriticalSection(&lock); }

} // namespace cli
