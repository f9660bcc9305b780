#include "cli/TextOutput.h"

#include "cli/RawIo.h"

#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <string>

namespace cli {

void writeText(TextStream stream, std::string_view utf8)
{
    writeAll(stream == TextStream::Output ? STDOUT_FILENO : STDERR_FILENO, utf8.data(), utf8.size());
}

bool terminalShowsUtf8()
{
    // The program keeps the "C" locale otherwise: only the question is
    // asked in the user's.
    const char *current = std::setlocale(LC_CTYPE, nullptr);
    const std::string kept = current ? current : "C";
    const bool utf8 = std::setlocale(LC_CTYPE, "") && std::string(nl_langinfo(CODESET)) == "UTF-8";
    std::setlocale(LC_CTYPE, kept.c_str());
    return utf8;
}

letter::LineEnd systemLineEnd() noexcept { return letter::LineEnd::Lf; }

} // namespace cli
