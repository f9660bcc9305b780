#include "cli/CipherPipeline.h"

#include "cli/CliMessages.h"
#include "cli/CommandFailure.h"
#include "cli/RawIo.h"
#include "cli/TextOutput.h"
#include "codepage/CodeZero.h"
#include "codepage/Utf8Failure.h"
#include "codepage/Windows1251.h"
#include "letter/FailureMessage.h"
#include "letter/Letter.h"
#include "letter/LetterReader.h"
#include "textcheck/TextLikeness.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace cli {

using codepage::TextEncoding;

namespace {

CommandFailure utf8Failure(const codepage::Utf8Failure &conversion)
{
    return failure(conversion.kind() == codepage::Utf8Failure::Kind::Malformed
                       ? messages::malformedUtf8(conversion.offset())
                       : messages::noWindows1251Code(conversion.offset()));
}

} // namespace

CipherPipeline::CipherPipeline(cipher::Direction direction, std::string_view key, TextEncoding encoding, bool letterForm,
                               letter::LineEnd lineEnd, std::size_t bufferSize)
    : stream_(direction, key), direction_(direction), encoding_(encoding),
      decoder_(codepage::Utf8ToWindows1251::Policy::Stop, codepage::Utf8ToWindows1251::Policy::Stop),
      bufferSize_(std::max(bufferSize, kLetterSearch)),
      buffer_(std::make_unique_for_overwrite<char[]>(bufferSize_))
{
    // The most bytes one chunk brings to the cipher: the UTF-8 decoder may
    // add what it held back, the letter reader a few more than it read.
    const std::size_t cipherChunk = direction_ == cipher::Direction::Encrypt
        ? bufferSize_ + codepage::Utf8ToWindows1251::kMaxPending
        : bufferSize_ + letter::LetterReader::kExtraRoom;
    if (encoding_ == TextEncoding::Utf8) {
        // Encoding takes up to three bytes a code.
        const std::size_t size = direction_ == cipher::Direction::Encrypt ? cipherChunk : 3 * cipherChunk;
        converted_ = std::make_unique_for_overwrite<char[]>(size);
    }
    if (letterForm && direction_ == cipher::Direction::Encrypt) {
        writer_.emplace(lineEnd);
        const std::size_t size = std::max(letter::LetterWriter::maxWritten(kLetterPiece), letter::LetterWriter::kMaxFinish);
        letter_ = std::make_unique_for_overwrite<char[]>(size);
    }
}

std::size_t CipherPipeline::transform(char *chunk, std::size_t size)
{
    const bool decrypting = direction_ == cipher::Direction::Decrypt;
    if (!decrypting)
        keepPlainStart(chunk, size);
    if (encoding_ == TextEncoding::Windows1251) {
        stream_.process(chunk, chunk, size);
        if (decrypting)
            keepPlainStart(chunk, size);
        return size;
    }
    char *converted = converted_.get();
    if (decrypting) {
        stream_.process(chunk, chunk, size);
        keepPlainStart(chunk, size);
        return codepage::utf8FromWindows1251(chunk, size, converted);
    }
    std::size_t codes;
    try {
        codes = decoder_.convert(chunk, size, converted);
    } catch (const codepage::Utf8Failure &conversion) {
        throw utf8Failure(conversion);
    }
    stream_.process(converted, converted, codes);
    return codes;
}

void CipherPipeline::keepPlainStart(const char *plain, std::size_t size)
{
    if (plainStart_.size() < textcheck::kSampleSize)
        plainStart_.append(plain, std::min(size, textcheck::kSampleSize - plainStart_.size()));
}

void CipherPipeline::write(const char *data, std::size_t size)
{
    try {
        if (output_->terminal)
            writeText(TextStream::Output, {data, size});
        else
            writeAll(output_->file, data, size);
    } catch (const std::system_error &e) {
        // The reader went away (`| head`): nothing to tell the user.
        if (e.code().value() == EPIPE)
            throw failure("");
        throw failure(messages::cannotWrite(output_->path, e.code().value()));
    }
}

void CipherPipeline::pass(char *chunk, std::size_t size)
{
    // The cipher never makes a code 0 from text, so a 0 in cipher text is
    // not something it produced and a round trip could not give it back; a
    // 0 in a text to encrypt would come back as the end of the text.
    if (const auto zero = codepage::firstCodeZero({chunk, size}))
        throw failure(messages::codeZero(processed_ + *zero));
    passChecked(chunk, size);
}

void CipherPipeline::passChecked(char *chunk, std::size_t size)
{
    const std::size_t transformed = transform(chunk, size);
    const char *out = encoding_ == TextEncoding::Utf8 ? converted_.get() : chunk;
    if (writer_) {
        for (std::size_t at = 0; at < transformed; at += kLetterPiece) {
            const std::size_t piece = std::min(kLetterPiece, transformed - at);
            write(letter_.get(), writer_->write(out + at, piece, letter_.get()));
        }
    } else {
        write(out, transformed);
    }
    processed_ += size;
}

void CipherPipeline::finishInput()
{
    try {
        // Both policies stop, so nothing is written.
        decoder_.finish(converted_.get());
    } catch (const codepage::Utf8Failure &conversion) {
        throw utf8Failure(conversion);
    }
    if (writer_)
        write(letter_.get(), writer_->finish(letter_.get()));
}

std::size_t CipherPipeline::nextChunk(bool first)
{
    try {
        return first && direction_ == cipher::Direction::Decrypt ? readFull(input_->file, buffer_.get(), kLetterSearch)
                                                                 : readSome(input_->file, buffer_.get(), bufferSize_);
    } catch (const std::system_error &e) {
        throw failure(messages::cannotRead(input_->path, e.code().value()));
    }
}

void CipherPipeline::run(const Endpoint &input, const Endpoint &output)
{
    input_ = &input;
    output_ = &output;
    char *buffer = buffer_.get();
    std::size_t n = nextChunk(true);
    if (direction_ == cipher::Direction::Decrypt && letter::marksLetter({buffer, n})) {
        runLetter(n);
        return;
    }
    while (n != 0) {
        pass(buffer, n);
        n = nextChunk();
    }
    finishInput();
}

// The letter's bytes are decrypted and written as they are read, before the
// checksum has vouched for them: a damaged letter leaves an output to throw
// away, which -o never puts in place.
void CipherPipeline::runLetter(std::size_t held)
{
    letter_ = std::make_unique_for_overwrite<char[]>(kLetterPiece + letter::LetterReader::kExtraRoom);
    char *bytes = letter_.get();
    letter::LetterReader reader;
    // A code 0 in a damaged letter is the damage's doing: it is told only
    // once the letter has been read through and found whole.
    std::optional<std::uint64_t> zero;
    try {
        for (std::size_t n = held; n != 0; n = nextChunk()) {
            for (std::size_t at = 0; at < n && !reader.ended(); at += kLetterPiece) {
                const std::size_t decoded = reader.read(buffer_.get() + at, std::min(kLetterPiece, n - at), bytes);
                if (zero)
                    continue;
                if (const auto offset = codepage::firstCodeZero({bytes, decoded}))
                    zero = processed_ + *offset;
                else
                    passChecked(bytes, decoded);
            }
            // The rest of the input is not the letter's: it is left unread.
            if (reader.ended())
                break;
        }
        reader.finish();
    } catch (const letter::LetterFailure &letterFailure) {
        throw failure(letter::failureMessage(letterFailure));
    }
    if (zero)
        throw failure(messages::codeZero(*zero));
    finishInput();
}

} // namespace cli
