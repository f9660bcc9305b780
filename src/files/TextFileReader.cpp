#include "TextFileReader.h"

#include "CommandFailure.h"
#include "FileFailure.h"
#include "Utf8Fault.h"
#include "Utf8ToWindows1251.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdint>

namespace files {
namespace {

[[noreturn]] void failOverCapacity()
{
    throw CommandFailure(QStringLiteral("Text exceeds memo capacity"));
}

// Reads the file in chunks, each handed to `take(chunk, size, text)` to be
// added to the text, until the end or until the text passes `capacity`. A
// regular file larger than `sizeBound` is refused before it is read.
template <typename Take>
std::string readChunks(const QString &path, std::size_t capacity, std::uint64_t sizeBound, Take take)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw files::cannotOpen(path, file);
    if (!file.isSequential() && std::uint64_t(file.size()) > sizeBound)
        failOverCapacity();

    std::string text;
    constexpr qint64 chunkSize = 1 << 20;
    std::string chunk(std::size_t(chunkSize), '\0');
    for (;;) {
        const qint64 got = file.read(chunk.data(), chunkSize);
        if (got < 0)
            throw files::cannotOpen(path, file);
        take(chunk.data(), std::size_t(got), text);
        if (text.size() > capacity)
            failOverCapacity();
        if (got == 0)
            break;
    }
    return text;
}

} // namespace

std::string read(const QString &path, std::size_t capacity)
{
    return readChunks(path, capacity, capacity,
                      [](const char *chunk, std::size_t size, std::string &text) { text.append(chunk, size); });
}

ConvertedText readUtf8(const QString &path, std::size_t capacity)
{
    using codepage::Utf8ToWindows1251;
    Utf8ToWindows1251 converter(Utf8ToWindows1251::Policy::Stop, Utf8ToWindows1251::Policy::Replace);
    ConvertedText result;
    try {
        // Every code takes at least one byte and at most four, after a
        // three-byte mark: a larger file cannot fit.
        const std::uint64_t sizeBound = 4 * std::uint64_t(capacity) + 3;
        result.text = readChunks(path, capacity, sizeBound,
                                 [&converter](const char *chunk, std::size_t size, std::string &text) {
                                     const std::size_t used = text.size();
                                     text.resize(used + size + Utf8ToWindows1251::kMaxPending);
                                     std::size_t written = converter.convert(chunk, size, text.data() + used);
                                     if (size == 0)
                                         written += converter.finish(text.data() + used + written);
                                     text.resize(used + written);
                                 });
    } catch (const codepage::Utf8Fault &fault) {
        throw CommandFailure(
            QStringLiteral("Файл «%1» не в кодировке UTF-8: неверная последовательность в байте %2 (счёт с нуля)")
                .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()))
                .arg(fault.offset()));
    }
    result.replaced = converter.replaced();
    return result;
}

} // namespace files
