#include "files/TextFileReader.h"

#include "codepage/CodeZero.h"
#include "codepage/EncodingEvidence.h"
#include "codepage/Utf16.h"
#include "codepage/Utf8Failure.h"
#include "codepage/Utf8ToWindows1251.h"
#include "commands/CommandFailure.h"
#include "commands/WaitCursor.h"
#include "files/EscapedName.h"
#include "files/FileFailure.h"
#include "platform/FileToRead.h"
#include "strong/FailureMessage.h"
#include "strong/StrongFailure.h"
#include "strong/StrongHeader.h"
#include "strong/StrongLetter.h"

#include <QFile>

#include <cstdint>

namespace files {
namespace {

[[noreturn]] void failOverCapacity()
{
    throw CommandFailure(QStringLiteral("Text exceeds memo capacity"));
}

// Reads the file in chunks, each handed to `take(chunk, size, text)` to be
// added to the text, until the end or until the text passes `capacity`: a
// file may grow while it is read, and one of /proc tells no size. A file
// larger than `sizeBound` is refused before it is read.
template <typename Take>
std::string readChunks(const QString &path, std::size_t capacity, std::uint64_t sizeBound, Take take)
{
    QFile file;
    const platform::FileToRead opening = platform::openToRead(path, file);
    if (opening.outcome != platform::FileToRead::Outcome::Opened)
        throw files::cannotOpen(path, opening);
    if (std::uint64_t(file.size()) > sizeBound)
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

// The most bytes a file of `encoding` can take to fill `capacity` codes: a
// larger file cannot fit.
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
            .arg(files::escapedFullPath(path), encoding)
            .arg(offset));
}

} // namespace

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
        failNotIn(path, QStringLiteral("UTF-8"), failure.offset());
    }
    if (result.text.size() > capacity)
        failOverCapacity();
    result.replaced = converter.replaced();
    // Well-formed UTF-8 has a zero byte only as U+0000 itself.
    result.codeZeroOffset = codepage::firstCodeZero(bytes);
    return result;
}

codepage::ConvertedText fromUtf16(const QString &path, std::string_view bytes, std::size_t capacity)
{
    const auto order = codepage::utf16ByteOrderMark(bytes).value_or(codepage::ByteOrder::LittleEndian);
    if (const auto fault = codepage::firstMalformedUtf16(bytes, order))
        failNotIn(path, QStringLiteral("UTF-16"), *fault);
    codepage::ConvertedText converted = codepage::windows1251FromUtf16(bytes);
    if (converted.text.size() > capacity)
        failOverCapacity();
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

namespace {

// A strong file, binary, as the pane shows it: its strong letter, which
// «Дешифровать» reads and which holds no code 0 to cut it.
codepage::ConvertedText strongLetterOfFile(const QString &path, std::string_view bytes, std::size_t capacity)
{
    codepage::ConvertedText shown;
    try {
        shown.text = strong::letterOfStrongFile(bytes, letter::LineEnd::CrLf);
    } catch (const strong::StrongFailure &failure) {
        throw CommandFailure(QStringLiteral("Файл «%1» начинается как надёжный файл, но прочесть его нельзя: %2")
                                 .arg(files::escapedFullPath(path), QString::fromStdString(strong::failureMessage(failure))));
    }
    if (shown.text.size() > capacity)
        failOverCapacity();
    return shown;
}

} // namespace

codepage::ConvertedText readForPane(const QString &path, codepage::TextEncoding encoding, std::size_t capacity,
                                    const std::function<bool()> &utf8Confirmed)
{
    std::string bytes;
    codepage::EncodingEvidence evidence;
    {
        WaitCursor wait;
        // The file's bytes as they are: a lone CR or LF in a saved cipher
        // result is part of the text, and the panes show every kind of line
        // break.
        bytes = read(path, byteCapacity(encoding, capacity));
        // Whatever file type was chosen: a strong file is no text in any.
        if (strong::startsStrongFile(bytes))
            return strongLetterOfFile(path, bytes, capacity);
        switch (encoding) {
        case codepage::TextEncoding::Utf8: return fromUtf8(path, bytes, capacity);
        case codepage::TextEncoding::Utf16: return fromUtf16(path, bytes, capacity);
        case codepage::TextEncoding::Windows1251: break;
        }
        evidence = codepage::encodingEvidence(bytes);
    }
    if (evidence == codepage::EncodingEvidence::Utf16) {
        WaitCursor wait;
        return fromUtf16(path, bytes, capacity);
    }
    if (evidence == codepage::EncodingEvidence::Utf8 && utf8Confirmed()) {
        WaitCursor wait;
        return fromUtf8(path, bytes, capacity);
    }
    codepage::ConvertedText asItIs;
    asItIs.codeZeroOffset = codepage::firstCodeZero(bytes);
    asItIs.text = std::move(bytes);
    return asItIs;
}

} // namespace files
