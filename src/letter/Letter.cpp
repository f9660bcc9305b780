#include "letter/Letter.h"

#include "letter/LetterReader.h"
#include "letter/LetterWriter.h"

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

bool marksLetter(std::string_view start) noexcept
{
    return start.substr(0, kLetterSearch).find(kLetterMark) != std::string_view::npos;
}

void refuseLetterTooFar(std::uint64_t offset)
{
    throw LetterFailure(LetterFailure::Kind::LetterTooFar, 0, offset);
}

std::string cipherBytesOf(std::string text)
{
    if (marksLetter(text))
        return readLetter(text);
    if (const auto mark = text.find(kLetterMark); mark != std::string::npos)
        refuseLetterTooFar(mark);
    return text;
}

} // namespace letter
