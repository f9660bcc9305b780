#include "TextFileReader.h"

#include "CommandFailure.h"
#include "FileFailure.h"
#include "Utf8Fault.h"
#include "Utf16.h"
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

namespace {

[[noreturn]] void failNotIn(const QString &path, const QString &encoding, std::uint64_t offset)
{
    throw CommandFailure(
        QStringLiteral("Файл «%1» не в кодировке %2: неверная последовательность в байте %3 (счёт с нуля)")
            .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()), encoding)
            .arg(offset));
}

} // namespace

ConvertedText fromUtf8(const QString &path, std::string_view bytes, std::size_t capacity)
{
    using codepage::Utf8ToWindows1251;
    Utf8ToWindows1251 converter(Utf8ToWindows1251::Policy::Stop, Utf8ToWindows1251::Policy::Replace);
    ConvertedText result;
    result.text.resize(bytes.size() + Utf8ToWindows1251::kMaxPending);
    try {
        std::size_t written = converter.convert(bytes.data(), bytes.size(), result.text.data());
        written += converter.finish(result.text.data() + written);
        result.text.resize(written);
    } catch (const codepage::Utf8Fault &fault) {
        failNotIn(path, QStringLiteral("UTF-8"), fault.offset());
    }
    if (result.text.size() > capacity)
        failOverCapacity();
    result.replaced = converter.replaced();
    // Well-formed UTF-8 has a zero byte only as U+0000 itself.
    if (const std::size_t zero = bytes.find('\0'); zero != std::string_view::npos)
        result.codeZeroOffset = zero;
    return result;
}

ConvertedText fromUtf16(const QString &path, std::string_view bytes, std::size_t capacity)
{
    const auto order = codepage::utf16ByteOrderMark(bytes).value_or(codepage::ByteOrder::LittleEndian);
    if (const auto fault = codepage::firstUtf16Fault(bytes, order))
        failNotIn(path, QStringLiteral("UTF-16"), *fault);
    codepage::Utf16Reading reading = codepage::windows1251FromUtf16(bytes);
    if (reading.text.size() > capacity)
        failOverCapacity();
    return {std::move(reading.text), reading.replaced, reading.codeZeroOffset};
}

ConvertedText readUtf8(const QString &path, std::size_t capacity)
{
    // Every code takes at least one byte and at most four, after a
    // three-byte mark: a larger file cannot fit.
    const std::size_t sizeBound = 4 * capacity + 3;
    return fromUtf8(path, read(path, capacity > sizeBound ? capacity : sizeBound), capacity);
}

ConvertedText readUtf16(const QString &path, std::size_t capacity)
{
    // Two bytes a code, four for a character outside the Basic Multilingual
    // Plane (one "?"), after a two-byte mark.
    const std::size_t sizeBound = 4 * capacity + 2;
    return fromUtf16(path, read(path, capacity > sizeBound ? capacity : sizeBound), capacity);
}

} // namespace files
