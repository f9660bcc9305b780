#include "strong/StrongLetter.h"

#include "letter/LetterFailure.h"
#include "letter/LetterReader.h"
#include "letter/LetterWriter.h"
#include "strong/StrongFailure.h"
#include "strong/StrongReader.h"
#include "strong/StrongWriter.h"

#include <algorithm>

namespace strong {

LetterHeaderValues letterHeaderValues(const StrongHeader &header)
{
    return {std::string(kMethodName), costText(header.cost), saltText(header.salt)};
}

StrongHeader headerFromLetterValues(const LetterHeaderValues &values)
{
    return headerFromLetterLines(values[0], values[1], values[2]);
}

std::string writeStrongLetter(std::string_view text, std::string_view keyWord, const Cost &cost,
                              letter::LineEnd lineEnd)
{
    StrongWriter writer(keyWord, cost);
    std::string content;
    writer.write(text.data(), text.size(), content);
    writer.finish(content);
    letter::LetterWriter letterWriter(lineEnd, letterHeaderValues(writer.header()));
    std::string letterText(letter::LetterWriter::maxWritten(content.size()) + letter::LetterWriter::kMaxFinish, '\0');
    std::size_t size = letterWriter.write(content.data(), content.size(), letterText.data());
    size += letterWriter.finish(letterText.data() + size);
    letterText.resize(size);
    return letterText;
}

bool holdsStrongLetter(std::string_view text)
{
    // In pieces, until the version line has told: a long text is not copied.
    constexpr std::size_t kPiece = 4096;
    letter::LetterReader reader(letter::LetterReader::Versions::KeyWordAndStrong);
    std::string bytes(kPiece + letter::LetterReader::kExtraRoom, '\0');
    try {
        for (std::size_t at = 0; at < text.size() && !reader.strong() && !reader.headerRead(); at += kPiece)
            reader.read(text.data() + at, std::min(kPiece, text.size() - at), bytes.data());
    } catch (const letter::LetterFailure &) {
    }
    return reader.strong();
}

std::string readStrongLetter(std::string_view text, std::string_view keyWord)
{
    letter::LetterReader reader(letter::LetterReader::Versions::KeyWordAndStrong);
    std::string content(text.size() + letter::LetterReader::kExtraRoom, '\0');
    content.resize(reader.read(text.data(), text.size(), content.data()));
    reader.finish();
    if (!reader.strong())
        throw letter::LetterFailure(letter::LetterFailure::Kind::UnknownVersion, 0);
    StrongReader strongReader(keyWord, headerFromLetterValues(reader.headerValues()));
    std::string plain;
    strongReader.read(content.data(), content.size(), plain);
    strongReader.finish(plain);
    return plain;
}

} // namespace strong
