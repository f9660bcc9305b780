#include "letter/Letter.h"

#include "letter/CharacterFolder.h"
#include "letter/LetterReader.h"
#include "letter/LetterWriter.h"
#include "letter/LineCharacters.h"

#include <algorithm>

namespace letter {

namespace {

// The words of the mark, and what a channel may have put between them:
// blanks, or a line break and the next line's quoting prefix.
constexpr std::string_view kMarkFirst = kLetterMark.substr(0, kLetterMark.find(' '));
constexpr std::string_view kMarkSecond = kLetterMark.substr(kLetterMark.find(' ') + 1);

bool isHexDigitOfAnyCase(char c) noexcept
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

std::size_t pastSeparators(std::string_view text, std::size_t at, bool lineBreaks) noexcept
{
    while (at < text.size() && (isBlank(text[at]) || (lineBreaks && (isLineBreak(text[at]) || text[at] == '>'))))
        ++at;
    return at;
}

bool holdsMark(std::string_view text) noexcept
{
    for (std::size_t at = text.find(kMarkFirst); at != std::string_view::npos; at = text.find(kMarkFirst, at + 1))
        if (text.substr(pastSeparators(text, at + kMarkFirst.size(), true)).starts_with(kMarkSecond))
            return true;
    return false;
}

// A checksum line's words, wherever they stand: the end of a letter whose
// begin and end lines are lost or changed past reading.
bool holdsChecksumLine(std::string_view text) noexcept
{
    const std::string_view word = kChecksumPrefix.substr(0, kChecksumPrefix.find(' '));
    for (std::size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
        const std::string_view digits = text.substr(pastSeparators(text, at + word.size(), false));
        if (digits.size() >= kChecksumDigits
            && std::all_of(digits.begin(), digits.begin() + kChecksumDigits, isHexDigitOfAnyCase))
            return true;
    }
    return false;
}

// A version line's words where a line or a word starts: the beginning of
// such a letter.
bool holdsVersionLine(std::string_view text) noexcept
{
    const std::string_view word = kVersionPrefix.substr(0, kVersionPrefix.find(' '));
    for (std::size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
        if (at > 0 && !isQuotingPrefix(text[at - 1]) && !isLineBreak(text[at - 1]))
            continue;
        const std::size_t value = pastSeparators(text, at + word.size(), false);
        if (value < text.size() && text[value] >= '0' && text[value] <= '9')
            return true;
    }
    return false;
}

} // namespace

std::string writeLetter(std::string_view bytes, LineEnd lineEnd)
{
    std::string text(LetterWriter::maxWritten(bytes.size()) + LetterWriter::kMaxFinish, '\0');
    LetterWriter writer(lineEnd);
    std::size_t size = writer.write(bytes.data(), bytes.size(), text.data());
    size += writer.finish(text.data() + size);
    text.resize(size);
    return text;
}

std::string readLetter(std::string_view text)
{
    std::string bytes(text.size() + LetterReader::kExtraRoom, '\0');
    LetterReader reader;
    bytes.resize(reader.read(text.data(), text.size(), bytes.data()));
    reader.finish();
    return bytes;
}

bool startShowsLetter(std::string_view start)
{
    // Searched as the reader reads: blanks, dashes and UTF-16 folded, and
    // look-alike letters too, which the reader then shows as damage.
    const std::string_view searched = start.substr(0, kLetterSearch);
    // As it stands too, whatever its first bytes make of it.
    if (searched.find(kLetterMark) != std::string_view::npos)
        return true;
    std::string text(searched.size() + 2 * CharacterFolder::kHeld, '\0');
    CharacterFolder folder(CharacterFolder::LookAlikes::Folded);
    std::size_t size = folder.fold(searched.data(), searched.size(), text.data());
    size += folder.finish(text.data() + size);
    text.resize(size);
    return holdsMark(text) || holdsChecksumLine(text) || holdsVersionLine(text);
}

void refuseLetterTooFar(std::uint64_t offset)
{
    throw LetterFailure(LetterFailure::Kind::LetterTooFar, 0, offset);
}

std::string cipherBytesOf(std::string text)
{
    if (startShowsLetter(text))
        return readLetter(text);
    if (const auto mark = text.find(kLetterMark); mark != std::string::npos)
        refuseLetterTooFar(mark);
    return text;
}

std::optional<std::size_t> failurePlace(std::string_view text, const LetterFailure &failure)
{
    if (failure.kind() == LetterFailure::Kind::LetterTooFar) // its column is the mark's offset
        return failure.column() < text.size() ? std::optional<std::size_t>(failure.column()) : std::nullopt;
    // A line alone is no place to show: the damage to a checksum, or a
    // letter cut off, lies anywhere before it.
    if (failure.line() == 0 || failure.column() == 0)
        return std::nullopt;
    // Lines as the reader counts them: a CR LF pair is one line break.
    std::size_t at = 0;
    for (std::uint64_t line = 1; line < failure.line(); ++line) {
        at = text.find_first_of("\r\n", at);
        if (at == std::string_view::npos)
            return std::nullopt;
        at += text.compare(at, 2, "\r\n") == 0 ? 2 : 1;
    }
    for (std::uint64_t column = 1; column < failure.column(); ++column) {
        if (at >= text.size() || isLineBreak(text[at]))
            return std::nullopt;
        at += CharacterFolder::characterSize(text.substr(at));
    }
    return at < text.size() ? std::optional<std::size_t>(at) : std::nullopt;
}

} // namespace letter
