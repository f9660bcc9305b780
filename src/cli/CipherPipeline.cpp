#include "cli/CipherPipeline.h"

#include "cli/CliMessages.h"
#include "cli/CipherTextSource.h"
#include "cli/CommandFailure.h"
#include "cli/RawIo.h"
#include "codepage/CodeZero.h"
#include "codepage/Utf8Failure.h"
#include "codepage/Windows1251.h"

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
      bufferSize_(bufferSize)
{
    // The most bytes one chunk brings to the cipher: the UTF-8 decoder may
    // add what it held back; decryption's come in chunks of the buffer's
    // size at most (a letter's pieces are smaller).
    const std::size_t cipherChunk = direction_ == cipher::Direction::Encrypt
        ? bufferSize_ + codepage::Utf8ToWindows1251::kMaxPending
        : std::max(bufferSize_, letter::kLetterSearch);
    if (encoding_ == TextEncoding::Utf8) {
        // Encoding takes up to three bytes a code.
        const std::size_t size = direction_ == cipher::Direction::Encrypt ? cipherChunk : 3 * cipherChunk;
        converted_ = std::make_unique_for_overwrite<char[]>(size);
    }
    if (direction_ == cipher::Direction::Encrypt)
        buffer_ = std::make_unique_for_overwrite<char[]>(bufferSize_);
    if (letterForm && direction_ == cipher::Direction::Encrypt) {
        writer_.emplace(lineEnd);
        const std::size_t size = std::max(letter::LetterWriter::maxWritten(kLetterPiece), letter::LetterWriter::kMaxFinish);
        letter_ = std::make_unique_for_overwrite<char[]>(size);
    }
}

std::size_t CipherPipeline::transform(char *chunk, std::size_t size)
{
    if (encoding_ == TextEncoding::Windows1251) {
        stream_.process(chunk, chunk, size);
        return size;
    }
    char *converted = converted_.get();
    if (direction_ == cipher::Direction::Decrypt) {
        stream_.process(chunk, chunk, size);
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

void CipherPipeline::write(const char *data, std::size_t size)
{
    try {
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

std::size_t CipherPipeline::nextChunk()
{
    try {
        return readSome(input_->file, buffer_.get(), bufferSize_);
    } catch (const std::system_error &e) {
        throw failure(messages::cannotRead(input_->path, e.code().value()));
    }
}

// A letter's bytes are decrypted and written as they are read, before the
// checksum has vouched for them: a damaged letter leaves an output to throw
// away, which -o never puts in place.
void CipherPipeline::run(const Endpoint &input, const Endpoint &output)
{
    input_ = &input;
    output_ = &output;
    if (direction_ == cipher::Direction::Decrypt) {
        CipherTextSource source(input, bufferSize_);
        for (std::span<char> chunk = source.next(); !chunk.empty(); chunk = source.next())
            passChecked(chunk.data(), chunk.size());
    } else {
        for (std::size_t n = nextChunk(); n != 0; n = nextChunk())
            pass(buffer_.get(), n);
    }
    finishInput();
}

} // namespace cli
