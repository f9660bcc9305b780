#include "cli/TerminalPrompt.h"

#include "cli/CliMessages.h"
#include "cli/CommandFailure.h"
#include "cli/Interruption.h"
#include "cli/windows/WideText.h"
#include "cli/windows/WindowsError.h"

#include <windows.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace cli {
namespace {

FileHandle openConsole(const wchar_t *name)
{
    return FileHandle(CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, 0, nullptr));
}

void show(HANDLE console, std::wstring_view text)
{
    DWORD written = 0;
    if (!WriteConsoleW(console, text.data(), static_cast<DWORD>(text.size()), &written, nullptr))
        throw lastWindowsError();
}

} // namespace

// A process without a console (started detached, or by a service) is what
// a process without a controlling terminal is on POSIX, and gets the same
// answer.
TerminalPrompt::TerminalPrompt() : input_(openConsole(L"CONIN$")), output_(openConsole(L"CONOUT$"))
{
    if (!input_.valid() || !output_.valid())
        throw failure(messages::noTerminal(ENXIO));
}

std::string TerminalPrompt::askHidden(const char *prompt)
{
    DWORD saved = 0;
    if (!GetConsoleMode(input_.get(), &saved))
        throw failure(messages::terminalFailed(errorFromWindows(GetLastError())));
    // Line input stays, so that the console's own editing works; processed
    // input stays, so that Ctrl+C still interrupts.
    const DWORD hidden = (saved & ~DWORD(ENABLE_ECHO_INPUT)) | ENABLE_LINE_INPUT | ENABLE_PROCESSED_INPUT;

    // Registered before the echo goes off, so that Ctrl+C at the prompt
    // gives the console back as it was.
    interruption::guardTerminal(input_.get(), saved);
    std::string line;
    int error = 0;
    // Flushed as tcsetattr(TCSAFLUSH) does: nothing typed ahead of the
    // prompt becomes the key.
    if (!FlushConsoleInputBuffer(input_.get()) || !SetConsoleMode(input_.get(), hidden)) {
        error = errorFromWindows(GetLastError());
    } else {
        try {
            show(output_.get(), widen(prompt));
            line = readLine();
            // The echo swallowed the Enter key; move on as if it had shown.
            show(output_.get(), L"\r\n");
        } catch (const std::system_error &e) {
            error = e.code().value();
        }
        SetConsoleMode(input_.get(), saved);
    }
    interruption::releaseTerminal();
    if (error != 0)
        throw failure(messages::terminalFailed(error));
    return line;
}

// In UTF-16 from the console, whatever its code page, so that any key word
// typed arrives as typed.
std::string TerminalPrompt::readLine()
{
    std::wstring line;
    wchar_t buffer[256];
    for (;;) {
        DWORD n = 0;
        if (!ReadConsoleW(input_.get(), buffer, static_cast<DWORD>(std::size(buffer)), &n, nullptr))
            throw lastWindowsError();
        if (n == 0) // the input ended (Ctrl+Z at the start of the line, on some consoles)
            break;
        line.append(buffer, n);
        if (line.back() == L'\n') {
            line.pop_back();
            break;
        }
    }
    if (!line.empty() && line.back() == L'\r')
        line.pop_back();
    return narrow(line);
}

} // namespace cli
