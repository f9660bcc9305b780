#include "files/TextFileReader.h"

#include "codepage/CodeZero.h"
#include "codepage/Utf16.h"
#include "codepage/Utf8Failure.h"
#include "codepage/Utf8ToWindows1251.h"
#include "files/FileFailure.h"
#include "platform/FileToRead.h"

#include <QFile>

#include <cstdint>

namespace files {
namespace {

// Reads the file in chunks, each handed to `take(chunk, size, text)` to be
// added to the text, until the end or until the text passes `capacity`: a
// file may grow while it is read, and one of /proc tells no size. A file
// larger than `sizeBound` is refused before it is read, one whose reading
// would wait (platform/FileToRead.h) when it would.
template <typename Take>
std::string readChunks(const QString &path, std::size_t capacity, std::uint64_t sizeBound, Take take)
{
    QFile file;
    const platform::FileToRead opening = platform::openToRead(path, file);
    if (opening.outcome != platform::FileToRead::Outcome::Opened)
        throw FileFailure::cannotOpen(path, opening);
    if (std::uint64_t(file.size()) > sizeBound)
        throw FileFailure::overCapacity();

    std::string text;
    constexpr qint64 chunkSize = 1 << 20;
    std::string chunk(std::size_t(chunkSize), '\0');
    for (;;) {
        const platform::FilePiece piece = platform::readPiece(file, chunk.data(), chunk.size());
        if (piece.outcome != platform::FilePiece::Outcome::Read)
            throw FileFailure::cannotRead(path, piece);
        take(chunk.data(), piece.size, text);
        if (text.size() > capacity)
            throw FileFailure::overCapacity();
        if (piece.size == 0)
            break;
    }
    return text;
}

} // namespace

std::size_t byteCapacity(codepage::TextEncoding encoding, std::size_t capacity)
{
    std::size_t bound = capacity;
    switch (encoding) {
    case codepage::TextEncoding::Utf8:
        // Every code takes at least one byte and at most four, after a
        // three-byte mark.
        bound = 4 * capacity + 3;
        break;
    case codepage::TextEncoding::Utf16:
        // Two bytes a code, four for a character outside the Basic
        // Multilingual Plane (one "?"), after a two-byte mark.
        bound = 4 * capacity + 2;
        break;
    case codepage::TextEncoding::Windows1251:
        break;
    }
    return capacity > bound ? capacity : bound;
}

std::string read(const QString &path, std::size_t capacity)
{
    return readChunks(path, capacity, capacity,
                      [](const char *chunk, std::size_t size, std::string &text) { text.append(chunk, size); });
}

codepage::ConvertedText fromUtf8(const QString &path, std::string_view bytes, std::size_t capacity)
{
    using codepage::Utf8ToWindows1251;
    Utf8ToWindows1251 converter(Utf8ToWindows1251::Policy::Stop, Utf8ToWindows1251::Policy::Replace);
    codepage::ConvertedText result;
    result.text.resize(bytes.size() + Utf8ToWindows1251::kMaxPending);
    try {
        std::size_t written = converter.convert(bytes.data(), bytes.size(), result.text.data());
        written += converter.finish(result.text.data() + written);
        result.text.resize(written);
    } catch (const codepage::Utf8Failure &failure) {
        throw FileFailure::notInEncoding(path, QStringLiteral("UTF-8"), failure.offset());
    }
    if (result.text.size() > capacity)
        throw FileFailure::overCapacity();
    result.replaced = converter.replaced();
    // Well-formed UTF-8 has a zero byte only as U+0000 itself.
    result.codeZeroOffset = codepage::firstCodeZero(bytes);
    return result;
}

codepage::ConvertedText fromUtf16(const QString &path, std::string_view bytes, std::size_t capacity)
{
    const auto order = codepage::utf16ByteOrderMark(bytes).value_or(codepage::ByteOrder::LittleEndian);
    if (const auto fault = codepage::firstMalformedUtf16(bytes, order))
        throw FileFailure::notInEncoding(path, QStringLiteral("UTF-16"), *fault);
    codepage::ConvertedText converted = codepage::windows1251FromUtf16(bytes);
    if (converted.text.size() > capacity)
        throw FileFailure::overCapacity();
    return converted;
}

codepage::ConvertedText readUtf8(const QString &path, std::size_t capacity)
{
    return fromUtf8(path, read(path, byteCapacity(codepage::TextEncoding::Utf8, capacity)), capacity);
}

codepage::ConvertedText readUtf16(const QString &path, std::size_t capacity)
{
    return fromUtf16(path, read(path, byteCapacity(codepage::TextEncoding::Utf16, capacity)), capacity);
}

} // namespace files
