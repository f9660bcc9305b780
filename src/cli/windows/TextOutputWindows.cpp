#include "cli/TextOutput.h"

#include "cli/RawIo.h"
#include "cli/windows/WideText.h"
#include "cli/windows/WindowsError.h"

#include <windows.h>

#include <algorithm>

namespace cli {

void writeText(TextStream stream, std::string_view utf8)
{
    const HANDLE file = GetStdHandle(stream == TextStream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    DWORD mode = 0;
    if (!GetConsoleMode(file, &mode)) {
        writeAll(file, utf8.data(), utf8.size());
        return;
    }
    // A console: its code page (866 or 1251 for a Russian Windows, 437
    // elsewhere) could not show UTF-8 bytes, its wide-character call shows
    // any text. Long texts go in parts; some consoles limit one call.
    const std::wstring wide = widen(utf8);
    constexpr std::size_t kPart = 8192;
    for (std::size_t at = 0; at < wide.size();) {
        DWORD written = 0;
        const auto part = static_cast<DWORD>(std::min(kPart, wide.size() - at));
        if (!WriteConsoleW(file, wide.data() + at, part, &written, nullptr))
            throw lastWindowsError();
        at += written == 0 ? part : written;
    }
}

bool terminalShowsUtf8()
{
    return true;
}

letter::LineEnd systemLineEnd() noexcept { return letter::LineEnd::CrLf; }

} // namespace cli
