#include "cli/TextOutput.h"

#include "cli/RawIo.h"

#include <unistd.h>

namespace cli {

void writeText(TextStream stream, std::string_view utf8)
{
    writeAll(stream == TextStream::Output ? STDOUT_FILENO : STDERR_FILENO, utf8.data(), utf8.size());
}

letter::LineEnd systemLineEnd() noexcept { return letter::LineEnd::Lf; }

} // namespace cli
