#include "cli/CipherTextSource.h"

#include "cli/CliMessages.h"
#include "cli/CommandFailure.h"
#include "cli/RawIo.h"
#include "codepage/CodeZero.h"
#include "letter/CharacterFolder.h"
#include "letter/FailureMessage.h"
#include "letter/Letter.h"
#include "letter/LetterFailure.h"
#include "strong/StrongHeader.h"
#include "strong/StrongLetter.h"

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
        if (const std::string_view bytes(buffer_.get(), held_); letter::marksLetter(bytes)) {
            // A reader for the key-word cipher tells a strong letter as of a newer form.
            reader_.emplace(strong::holdsStrongLetter(bytes) ? letter::LetterReader::Versions::KeyWordAndStrong
                                                             : letter::LetterReader::Versions::KeyWordOnly);
            decoded_ = std::make_unique_for_overwrite<char[]>(CipherPipeline::kLetterPiece
                                                              + letter::LetterReader::kExtraRoom);
        }
    }
    return {buffer_.get(), held_};
}

bool CipherTextSource::holdsStrongForm()
{
    const std::string_view bytes = start();
    return strong::startsStrongFile(bytes) || (letter() && strong::holdsStrongLetter(bytes));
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
    if (inputOffset_ != 0) {
        // The first chunk was searched already: its mark would have made it a letter.
        const std::string_view bytes(chunk, size);
        const std::string joint = previousEnd_ + std::string(bytes.substr(0, letter::kLetterMark.size() - 1));
        if (const auto mark = joint.find(letter::kLetterMark); mark != std::string::npos)
            letter::refuseLetterTooFar(inputOffset_ - previousEnd_.size() + mark);
        if (const auto mark = bytes.find(letter::kLetterMark); mark != std::string_view::npos)
            letter::refuseLetterTooFar(inputOffset_ + mark);
    }
    const std::size_t keep = std::min(size, letter::kLetterMark.size() - 1);
    previousEnd_.assign(chunk + size - keep, keep);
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
    std::string joint; // the characters not yet searched, and the end of those searched where a mark may have begun
    std::uint64_t before = 0; // characters folded before `joint`
    for (std::size_t size = held_;;) {
        const std::size_t count = folder.fold(buffer_.get(), size, folded.data());
        if (!folder.readsUtf16())
            return;
        joint.append(folded, 0, count);
        if (const auto mark = joint.find(letter::kLetterMark); mark != std::string::npos)
            letter::refuseLetterTooFar(byteOrderMark + 2 * (before + mark));
        const std::size_t keep = std::min(joint.size(), letter::kLetterMark.size() - 1);
        before += joint.size() - keep;
        joint.erase(0, joint.size() - keep);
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
