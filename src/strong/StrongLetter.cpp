/*
 * Makes and opens whole strong letters in memory by joining two layers: the stream encryption,
 * which gives binary content, and the letter form, which carries it as text. Writing encrypts and
 * then wraps; reading unwraps, checks the form and the header, and then decrypts. One header must
 * serve the key, the encryption and the letter's lines, because its bytes are authenticated with
 * the first chunk.
 */
#include "strong/StrongLetter.h"

#include "letter/LetterFailure.h"
#include "letter/LetterReader.h"
#include "letter/LetterWriter.h"
#include "strong/StrongFailure.h"
#include "strong/StrongReader.h"
#include "strong/StrongWriter.h"

#include <algorithm>

namespace strong {

letter::StrongHeaderValues letterHeaderValues(const StrongHeader &header)
{
    // The order is fixed: headerFromLetterValues takes method, cost and salt by their positions.
    return {std::string(kMethodName), costText(header.cost), saltText(header.salt)};
}

StrongHeader headerFromLetterValues(const letter::StrongHeaderValues &values)
{
    return headerFromLetterLines(values[0], values[1], values[2]);
}

namespace {

// The letter form of a strong content for `header`.
std::string letterOfContent(std::string_view content, const StrongHeader &header, letter::LineEnd lineEnd)
{
    letter::LetterWriter letterWriter(lineEnd, letterHeaderValues(header));
    // Room for the most the letter writer can put out, as it writes through a bare pointer; the
    // text is cut to its true length below.
    std::string letterText(letter::LetterWriter::maxWritten(content.size()) + letter::LetterWriter::kMaxFinish, '\0');
    std::size_t size = letterWriter.write(content.data(), content.size(), letterText.data());
    size += letterWriter.finish(letterText.data() + size);
    letterText.resize(size);
    return letterText;
}

} // namespace

std::string writeStrongLetter(std::string_view text, std::string_view keyWord, const Cost &cost,
                              letter::LineEnd lineEnd)
{
    // Made once and passed on: a second call would draw another salt, and the letter would state
    // one that does not give its key.
    const StrongHeader header = newHeader(cost);
    return writeStrongLetter(text, std::make_shared<const DerivedKey>(keyWord, header), header, lineEnd);
}

std::string writeStrongLetter(std::string_view text, std::shared_ptr<const DerivedKey> key, const StrongHeader &header,
                              letter::LineEnd lineEnd)
{
    StrongWriter writer(std::move(key), header);
    std::string content;
    writer.write(text.data(), text.size(), content);
    writer.finish(content);
    return letterOfContent(content, header, lineEnd);
}

std::string readStrongLetter(std::string_view text, std::string_view keyWord)
{
    const StrongLetterContent letter = readStrongLetterContent(text);
    return openStrongContent(letter, std::make_shared<const DerivedKey>(keyWord, letter.header));
}

StrongLetterContent readStrongLetterContent(std::string_view text)
{
    letter::LetterReader reader(letter::LetterReader::Versions::KeyWordAndStrong);
    std::string content(text.size() + letter::LetterReader::kExtraRoom, '\0');
    content.resize(reader.read(text.data(), text.size(), content.data()));
    reader.finish();
    // The reader was told to accept key-word letters too, so one of those gets this far and is
    // refused here.
    if (!reader.strong())
        throw letter::LetterFailure(letter::LetterFailure::Kind::UnknownVersion, 0);
    StrongLetterContent letter{headerFromLetterValues(reader.headerValues()), std::move(content)};
    requireContentHoldsAChunk(letter.content.size());
    return letter;
}

std::string openStrongContent(const StrongLetterContent &letter, std::shared_ptr<const DerivedKey> key)
{
    StrongReader strongReader(std::move(key), letter.header);
    std::string plain;
    strongReader.read(letter.content.data(), letter.content.size(), plain);
    // The reader holds back the last chunk until now, so a text of one chunk comes out only here,
    // and so does the news of a missing end.
    strongReader.finish(plain);
    return plain;
}

std::string letterOfStrongFile(std::string_view bytes, letter::LineEnd lineEnd)
{
    const StrongHeader header = readBinaryHeader(bytes);
    // In range, as readBinaryHeader has already thrown for anything shorter than the header.
    const std::string_view content = bytes.substr(kBinaryHeaderSize);
    requireContentHoldsAChunk(content.size());
    return letterOfContent(content, header, lineEnd);
}

} // namespace strong
