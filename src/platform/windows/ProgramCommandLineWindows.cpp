#include "platform/ProgramCommandLine.h"

#include <windows.h>

#include <shellapi.h>

#include <string>

namespace platform {

// The ANSI argv has lost every letter outside the system's code page.
QStringList commandLineArguments(int, char *[])
{
    QStringList arguments;
    int count = 0;
    wchar_t **wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide)
        return arguments;
    for (int i = 1; i < count; ++i)
        arguments << QString::fromWCharArray(wide[i]);
    LocalFree(wide);
    return arguments;
}

namespace {

// A window program has standard handles only where they were redirected;
// otherwise it borrows the console of the program that started it (a
// command prompt), if there is one.
HANDLE outputHandle(TerminalStream stream)
{
    const HANDLE given = GetStdHandle(stream == TerminalStream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    if (given && given != INVALID_HANDLE_VALUE)
        return given;
    if (!AttachConsole(ATTACH_PARENT_PROCESS) && GetLastError() != ERROR_ACCESS_DENIED)
        return INVALID_HANDLE_VALUE;
    // Left open: the program ends right after it has written.
    return CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_EXISTING, 0, nullptr);
}

} // namespace

void writeToTerminal(TerminalStream stream, const QString &text)
{
    const HANDLE handle = outputHandle(stream);
    if (handle == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    DWORD mode = 0;
    if (GetConsoleMode(handle, &mode)) {
        // The console's code page may lack the Cyrillic letters; its
        // wide-character call shows them all.
        const std::wstring wide = text.toStdWString();
        WriteConsoleW(handle, wide.data(), DWORD(wide.size()), &written, nullptr);
        return;
    }
    const QByteArray utf8 = text.toUtf8();
    WriteFile(handle, utf8.constData(), DWORD(utf8.size()), &written, nullptr);
}

} // namespace platform
