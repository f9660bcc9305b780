#include "cli/CipherTextSource.h"

#include "cli/CliMessages.h"
#include "cli/CommandFailure.h"
#include "cli/RawIo.h"
#include "codepage/CodeZero.h"
#include "letter/CharacterFolder.h"
#include "letter/FailureMessage.h"
#include "letter/Letter.h"
#include "letter/LetterFailure.h"
#include "letter/MarkSearch.h"

#include <algorithm>
#include <string_view>
#include <system_error>

namespace cli {

CipherTextSource::CipherTextSource(const Endpoint &input, std::size_t bufferSize)
    : input_(input), bufferSize_(std::max(bufferSize, letter::kLetterSearch)),
      buffer_(std::make_unique_for_overwrite<char[]>(bufferSize_))
{
}

std::size_t CipherTextSource::read(std::size_t capacity)
{
    try {
        // The first read takes all it can of what decides the input's form.
        return started_ ? readSome(input_.file, buffer_.get(), capacity)
                        : readFull(input_.file, buffer_.get(), capacity);
    } catch (const std::system_error &e) {
        throw failure(messages::cannotRead(input_.path, e.code().value()));
    }
}

std::string_view CipherTextSource::start()
{
    if (!started_) {
        held_ = read(letter::kLetterSearch);
        started_ = true;
        ended_ = held_ < letter::kLetterSearch;
        kind_ = strong::cipherTextKind({buffer_.get(), held_});
        if (kind_ == strong::CipherTextKind::Letter || kind_ == strong::CipherTextKind::StrongLetter) {
            // A reader for the key-word cipher tells a strong letter as of a newer form.
            reader_.emplace(kind_ == strong::CipherTextKind::StrongLetter
                                ? letter::LetterReader::Versions::KeyWordAndStrong
                                : letter::LetterReader::Versions::KeyWordOnly);
            decoded_ = std::make_unique_for_overwrite<char[]>(CipherPipeline::kLetterPiece
                                                              + letter::LetterReader::kExtraRoom);
        }
    }
    return {buffer_.get(), held_};
}

strong::CipherTextKind CipherTextSource::kind()
{
    start();
    return kind_;
}

bool CipherTextSource::holdsStrongForm()
{
    return kind() == strong::CipherTextKind::StrongLetter || kind() == strong::CipherTextKind::StrongFile;
}

std::span<char> CipherTextSource::next()
{
    try {
        start();
        return reader_ ? nextFromLetter() : nextRaw();
    } catch (const letter::LetterFailure &letterFailure) {
        throw failure(letter::failureMessage(letterFailure));
    }
}

std::span<char> CipherTextSource::nextRaw()
{
    if (at_ == held_) {
        // A terminal's end of input comes once: it is never asked again.
        if (ended_)
            return {};
        inputOffset_ += held_;
        held_ = read(bufferSize_);
        at_ = 0;
        if (held_ == 0) {
            ended_ = true;
            return {};
        }
    }
    char *chunk = buffer_.get();
    const std::size_t size = held_;
    at_ = held_;
    // The cipher never makes a code 0 from text, so a 0 in cipher text is
    // not something it produced and decryption could not give it back.
    if (const auto zero = codepage::firstCodeZero({chunk, size})) {
        if (inputOffset_ == 0)
            refuseUtf16LetterFurtherOn();
        throw failure(messages::codeZero(inputOffset_ + *zero));
    }
    // A mark wholly in the first chunk would have made the input a letter.
    if (const auto mark = rawMarks_.find({chunk, size}))
        letter::refuseLetterTooFar(*mark);
    cipherOffset_ += size;
    return {chunk, size};
}

// A text in UTF-16 has a code 0 in nearly every other byte, which ends raw
// reading at once; a letter in it further on than a letter is looked for is
// told as such, as in a text of bytes, rather than as the 0. The rest of the
// input is read for it: what follows is a refusal either way.
void CipherTextSource::refuseUtf16LetterFurtherOn()
{
    // Offsets count bytes, and the byte-order mark folds to nothing.
    const std::uint64_t byteOrderMark = held_ >= 2 && buffer_[0] != '\0' && buffer_[1] != '\0' ? 2 : 0;
    letter::CharacterFolder folder;
    std::string folded(bufferSize_ + letter::CharacterFolder::kHeld, '\0');
    letter::MarkSearch marks; // over the folded characters, one a UTF-16 unit
    for (std::size_t size = held_;;) {
        const std::size_t count = folder.fold(buffer_.get(), size, folded.data());
        if (!folder.readsUtf16())
            return;
        if (const auto mark = marks.find({folded.data(), count}))
            letter::refuseLetterTooFar(byteOrderMark + 2 * *mark);
        if (ended_ || (size = read(bufferSize_)) == 0) {
            ended_ = true;
            return;
        }
    }
}

std::span<char> CipherTextSource::nextFromLetter()
{
    char *bytes = decoded_.get();
    while (!reader_->ended()) {
        while (at_ < held_ && !reader_->ended()) {
            const std::size_t piece = std::min(CipherPipeline::kLetterPiece, held_ - at_);
            const std::size_t decoded = reader_->read(buffer_.get() + at_, piece, bytes);
            at_ += piece;
            if (codeZero_ || decoded == 0)
                continue;
            // A strong letter's content is bytes of any value.
            const auto zero = reader_->strong() ? std::nullopt : codepage::firstCodeZero({bytes, decoded});
            if (zero) {
                codeZero_ = cipherOffset_ + *zero;
                continue;
            }
            cipherOffset_ += decoded;
            return {bytes, decoded};
        }
        if (reader_->ended() || ended_)
            break;
        held_ = read(bufferSize_);
        at_ = 0;
        ended_ = held_ == 0;
    }
    // The rest of the input is not the letter's: it is left unread.
    if (!finished_) {
        finished_ = true;
        reader_->finish();
        if (codeZero_)
            throw failure(messages::codeZero(*codeZero_));
    }
    return {};
}

} // namespace cli
