/*
 * Sorts a text into one of four kinds by its opening bytes and, for a letter, by its version line.
 * The tests run in a fixed order and the first that answers decides, so a later one may rely on
 * the earlier ones having failed.
 */
#include "strong/CipherTextKind.h"

#include "letter/Letter.h"
#include "letter/LetterFailure.h"
#include "letter/LetterReader.h"
#include "strong/StrongHeader.h"

#include <algorithm>
#include <string>

namespace strong {

CipherTextKind cipherTextKind(std::string_view text)
{
    if (startsStrongFile(text))
        return CipherTextKind::StrongFile;
    if (!letter::startShowsLetter(text))
        return CipherTextKind::Raw;
    return versionLineSaysStrong(text) ? CipherTextKind::StrongLetter : CipherTextKind::Letter;
}

bool versionLineSaysStrong(std::string_view text)
{
    // In pieces, until the version line has told: a long text is not copied.
    constexpr std::size_t kPiece = 4096;
    // Both versions are accepted here, so that either kind of letter gets as far as telling which
    // it is.
    letter::LetterReader reader(letter::LetterReader::Versions::KeyWordAndStrong);
    // One buffer takes the output of every piece in turn; nobody reads it, since only the reader's
    // state matters.
    std::string bytes(kPiece + letter::LetterReader::kExtraRoom, '\0');
    try {
        for (std::size_t at = 0; at < text.size() && !reader.strong() && !reader.headerRead(); at += kPiece)
            reader.read(text.data() + at, std::min(kPiece, text.size() - at), bytes.data());
    } catch (const letter::LetterFailure &) {
    }
    // A failure only ends the reading: what the reader had learnt of the version line by then is
    // still the answer.
    return reader.strong();
}

} // namespace strong
