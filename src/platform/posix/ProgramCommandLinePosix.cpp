/*
 * Passes arguments through the byte-keeping file-name decoding and writes messages as UTF-8 to the
 * standard streams.
 */
#include "platform/ProgramCommandLine.h"

#include "platform/FileNameBytes.h"

#include <cstdio>

namespace platform {

QStringList commandLineArguments(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << fileNameFromBytes(argv[i]);
    return arguments;
}

void writeToTerminal(TerminalStream stream, const QString &text)
{
    std::FILE *file = stream == TerminalStream::Output ? stdout : stderr;
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), file);
    // A redirected stdout is usually buffered in full; flushing hands the text over before
    // returning.
    std::fflush(file);
}

} // namespace platform
