#include "cli/RawIo.h"

#include "cli/windows/WideText.h"
#include "cli/windows/WindowsError.h"

#include <windows.h>

#include <algorithm>
#include <cerrno>

namespace cli {
namespace {

// ReadFile and WriteFile take a DWORD count.
constexpr std::size_t kLargestCall = std::size_t(1) << 30;

FileHandle open(const std::string &path, DWORD access, DWORD sharing, DWORD flags)
{
    FileHandle file(CreateFileW(widePath(path).c_str(), access, sharing, nullptr, OPEN_EXISTING, flags, nullptr));
    if (!file.valid())
        throw lastWindowsError();
    return file;
}

} // namespace

int closeFile(NativeFile file) noexcept { return CloseHandle(file) ? 0 : errorFromWindows(GetLastError()); }

NativeFile standardInput() noexcept { return GetStdHandle(STD_INPUT_HANDLE); }

NativeFile standardOutput() noexcept { return GetStdHandle(STD_OUTPUT_HANDLE); }

// A console answers for its mode; NUL, also a character device, does not.
bool isTerminal(NativeFile file) noexcept
{
    DWORD mode = 0;
    return GetConsoleMode(file, &mode) != 0;
}

// Nothing to do: the text never passes through the C runtime's descriptors,
// whose text mode would turn LF into CR LF and stop at a 0x1A. ReadFile and
// WriteFile on the standard handles move the bytes as they are.
void prepareStandardStreams() noexcept {}

FileHandle openForReading(const std::string &path)
{
    // Others may go on reading and writing it, as on POSIX; backup
    // semantics let a folder open, to be refused by name afterwards.
    return open(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                FILE_FLAG_SEQUENTIAL_SCAN | FILE_FLAG_BACKUP_SEMANTICS);
}

FileHandle openExistingForWriting(const std::string &path)
{
    return open(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, 0);
}

std::size_t readSome(NativeFile file, char *buffer, std::size_t capacity)
{
    DWORD n = 0;
    if (ReadFile(file, buffer, static_cast<DWORD>(std::min(capacity, kLargestCall)), &n, nullptr))
        return n;
    // A pipe whose writer has gone, and a file read past its end, are the
    // end of the input, not an error.
    const DWORD error = GetLastError();
    if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF)
        return 0;
    throw std::system_error(errorFromWindows(error), std::generic_category());
}

void writeAll(NativeFile file, const char *data, std::size_t size)
{
    while (size > 0) {
        DWORD n = 0;
        if (!WriteFile(file, data, static_cast<DWORD>(std::min(size, kLargestCall)), &n, nullptr))
            throw lastWindowsError();
        if (n == 0)
            throw std::system_error(EIO, std::generic_category());
        data += n;
        size -= n;
    }
}

} // namespace cli
