#include "TextFileReader.h"

#include "CommandFailure.h"
#include "FileFailure.h"

#include <QFile>

#include <cstdint>

namespace TextFileReader {
namespace {

[[noreturn]] void failOverCapacity()
{
    throw CommandFailure(QStringLiteral("Text exceeds memo capacity"));
}

} // namespace

std::string read(const QString &path, std::size_t capacity)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileFailure::cannotOpen(path, file);

    // A regular file's size is known before reading; a device or pipe is read
    // until it passes the capacity.
    if (!file.isSequential() && std::uint64_t(file.size()) > std::uint64_t(capacity))
        failOverCapacity();

    std::string text;
    constexpr qint64 chunk = 1 << 20;
    for (;;) {
        const std::size_t used = text.size();
        text.resize(used + std::size_t(chunk));
        const qint64 got = file.read(text.data() + used, chunk);
        if (got < 0)
            throw FileFailure::cannotOpen(path, file);
        text.resize(used + std::size_t(got));
        if (text.size() > capacity)
            failOverCapacity();
        if (got == 0)
            break;
    }
    return text;
}

} // namespace TextFileReader
