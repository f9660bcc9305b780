#include "Letter.h"

#include "LetterReader.h"
#include "LetterWriter.h"
#include "LineCharacters.h"

namespace letter {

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

bool holdsLetter(std::string_view text) noexcept
{
    for (std::size_t at = text.find(kBeginLine); at != std::string_view::npos; at = text.find(kBeginLine, at + 1)) {
        std::size_t before = at;
        while (before > 0 && isQuotingPrefix(text[before - 1]))
            --before;
        std::size_t after = at + kBeginLine.size();
        while (after < text.size() && isBlank(text[after]))
            ++after;
        if ((before == 0 || isLineBreak(text[before - 1])) && (after == text.size() || isLineBreak(text[after])))
            return true;
    }
    return false;
}

bool marksLetter(std::string_view text) noexcept
{
    return text.find(kLetterMark) != std::string_view::npos;
}

std::string cipherBytesOf(std::string_view text)
{
    return marksLetter(text) ? readLetter(text) : std::string(text);
}

} // namespace letter
