#include "actions/PaneFileReading.h"

#include "actions/WindowMessages.h"
#include "codepage/CodeZero.h"
#include "codepage/EncodingEvidence.h"
#include "commands/WaitCursor.h"
#include "files/EscapedName.h"
#include "files/FileFailure.h"
#include "files/TextFileReader.h"
#include "letter/LetterWriter.h"
#include "strong/CipherTextKind.h"
#include "strong/StrongFailure.h"
#include "strong/StrongFormat.h"
#include "strong/StrongLetter.h"

#include <string>
#include <utility>

namespace actions {
namespace {

// The most a letter of a text of `capacity` codes takes, as the window
// writes it: the strong letter, the larger kind (a stream header and a tag
// a chunk, Base64 in lines ended with CR LF, its header lines). A letter
// opened is a text to decrypt, which then fits a pane, so that whatever the
// window writes of a full pane it opens again.
std::size_t letterCapacity(std::size_t capacity)
{
    return letter::LetterWriter::maxWritten(strong::contentSize(capacity)) + letter::LetterWriter::kMaxFinish;
}

// A strong file, binary, as the pane shows it: its strong letter, which
// «Дешифровать» reads and which holds no code 0 to cut it.
codepage::ConvertedText strongLetterOfFile(const QString &path, std::string_view bytes, std::size_t capacity)
{
    codepage::ConvertedText shown;
    try {
        shown.text = strong::letterOfStrongFile(bytes, letter::LineEnd::CrLf);
    } catch (const strong::StrongFailure &failure) {
        throw files::FileFailure(messages::strongFileUnreadable(files::escapedFullPath(path), failure));
    }
    if (shown.text.size() > letterCapacity(capacity))
        throw files::FileFailure::overCapacity();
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
        bytes = files::read(path, files::byteCapacity(encoding, letterCapacity(capacity)));
        const strong::CipherTextKind kind = strong::cipherTextKind(bytes);
        // Whatever file type was chosen: a strong file is no text in any.
        if (kind == strong::CipherTextKind::StrongFile)
            return strongLetterOfFile(path, bytes, capacity);
        // A plain text larger than a pane is refused, as before any letter.
        if (kind == strong::CipherTextKind::Raw) {
            if (bytes.size() > files::byteCapacity(encoding, capacity))
                throw files::FileFailure::overCapacity();
        } else {
            capacity = letterCapacity(capacity);
        }
        switch (encoding) {
        case codepage::TextEncoding::Utf8: return files::fromUtf8(path, bytes, capacity);
        case codepage::TextEncoding::Utf16: return files::fromUtf16(path, bytes, capacity);
        case codepage::TextEncoding::Windows1251: break;
        }
        evidence = codepage::encodingEvidence(bytes);
    }
    if (evidence == codepage::EncodingEvidence::Utf16) {
        WaitCursor wait;
        return files::fromUtf16(path, bytes, capacity);
    }
    if (evidence == codepage::EncodingEvidence::Utf8 && utf8Confirmed()) {
        WaitCursor wait;
        return files::fromUtf8(path, bytes, capacity);
    }
    if (bytes.size() > capacity)
        throw files::FileFailure::overCapacity();
    codepage::ConvertedText asItIs;
    asItIs.codeZeroOffset = codepage::firstCodeZero(bytes);
    asItIs.text = std::move(bytes);
    return asItIs;
}

} // namespace actions
