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
#include <exception>
#include <utility>
#include <string_view>
#include <system_error>

namespace cli {

CipherTextSource::CipherTextSource(const Endpoint &input, std::size_t bufferSize)
    : input_(input), bufferSize_(std::max(bufferSize, letter::kLetterSearch)),
      buffer_(std::make_unique_for_overwrite<char[]>(bufferSize_))
{
}

std::size_t CipherTextSource::read(std::size_t capacity, Reading reading)
{
    try {
        return reading == Reading::Full ? readFull(input_.file, buffer_.get(), capacity)
                                        : readSome(input_.file, buffer_.get(), capacity);
    } catch (const std::system_error &e) {
        throw failure(messages::cannotRead(input_.path, e.code().value()));
    }
}

std::string_view CipherTextSource::start()
{
    if (!started_) {
        // All it can of what decides the input's form.
        held_ = read(letter::kLetterSearch, Reading::Full);
        started_ = true;
        ended_ = held_ < letter::kLetterSearch;
        kind_ = strong::cipherTextKind({buffer_.get(), held_});
        if (kind_ == strong::CipherTextKind::Letter || kind_ == strong::CipherTextKind::StrongLetter)
            startLetter();
    }
    return {buffer_.get(), held_};
}

// A letter's version line may lie past the start, where its begin line
// does: the letter is read on to it, as the window reads its whole text, so
// that both tell a strong letter by the same line. Nothing of it is
// decoded before that line; what the header's last piece decodes waits
// for next().
void CipherTextSource::startLetter()
{
    reader_.emplace(letter::LetterReader::Versions::KeyWordAndStrong);
    decoded_ = std::make_unique_for_overwrite<char[]>(CipherPipeline::kLetterPiece + letter::LetterReader::kExtraRoom);
    try {
        while (!reader_->headerRead() && !reader_->ended()) {
            if (at_ == held_) {
                if (ended_)
                    break;
                held_ = read(bufferSize_, Reading::Some);
                at_ = 0;
                ended_ = held_ == 0;
                continue;
            }
            const std::size_t piece = std::min(CipherPipeline::kLetterPiece, held_ - at_);
            waiting_ = {decoded_.get(), reader_->read(buffer_.get() + at_, piece, decoded_.get())};
            at_ += piece;
        }
    } catch (const letter::LetterFailure &) {
        // Told by next(), as it would have been: the kind is the version
        // line's all the same, as far as it was read.
        letterFailure_ = std::current_exception();
    }
    kind_ = reader_->strong() ? strong::CipherTextKind::StrongLetter : strong::CipherTextKind::Letter;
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
        held_ = 0;
    }
    // Raw cipher text goes out in whole buffers, each searched for a
    // letter's mark before any of it is decrypted: the same pieces from a
    // file and a pipe, and a letter within the first buffer refused before
    // anything is written.
    if (held_ < bufferSize_ && !ended_) {
        const std::size_t wanted = bufferSize_ - held_;
        std::size_t got;
        try {
            got = readFull(input_.file, buffer_.get() + held_, wanted);
        } catch (const std::system_error &e) {
            throw failure(messages::cannotRead(input_.path, e.code().value()));
        }
        held_ += got;
        ended_ = got < wanted;
    }
    if (held_ == 0)
        return {};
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
    // A mark wholly in the first letter::kLetterSearch bytes would have made
    // the input a letter.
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
        if (ended_ || (size = read(bufferSize_, Reading::Some)) == 0) {
            ended_ = true;
            return;
        }
    }
}

std::span<char> CipherTextSource::nextFromLetter()
{
    if (letterFailure_)
        std::rethrow_exception(std::exchange(letterFailure_, nullptr));
    if (!waiting_.empty())
        return passWaiting();
    char *bytes = decoded_.get();
    while (!reader_->ended()) {
        while (at_ < held_ && !reader_->ended()) {
            const std::size_t piece = std::min(CipherPipeline::kLetterPiece, held_ - at_);
            const std::size_t decoded = reader_->read(buffer_.get() + at_, piece, bytes);
            at_ += piece;
            if (passed({bytes, decoded}))
                return {bytes, decoded};
        }
        if (reader_->ended() || ended_)
            break;
        held_ = read(bufferSize_, Reading::Some);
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

bool CipherTextSource::passed(std::span<char> decoded)
{
    if (codeZero_ || decoded.empty())
        return false;
    // A strong letter's content is bytes of any value.
    const auto zero = reader_->strong() ? std::nullopt : codepage::firstCodeZero({decoded.data(), decoded.size()});
    if (zero) {
        codeZero_ = cipherOffset_ + *zero;
        return false;
    }
    cipherOffset_ += decoded.size();
    return true;
}

std::span<char> CipherTextSource::passWaiting()
{
    const std::span<char> waiting = std::exchange(waiting_, {});
    return passed(waiting) ? waiting : nextFromLetter();
}

} // namespace cli
