#include "cli/CipherPipeline.h"

#include "cli/CipherTextSource.h"
#include "cli/CliMessages.h"
#include "cli/CommandFailure.h"
#include "cli/RawIo.h"
#include "cli/TextOutput.h"
#include "codepage/CodeZero.h"
#include "codepage/Utf8Failure.h"
#include "codepage/Utf8Text.h"
#include "codepage/Windows1251.h"
#include "letter/FailureMessage.h"
#include "letter/Letter.h"
#include "letter/LetterReader.h"
#include "strong/CipherTextKind.h"
#include "strong/CostNotice.h"
#include "strong/FailureMessage.h"
#include "strong/KeyWordForDerivation.h"
#include "strong/Sodium.h"
#include "strong/StrongFailure.h"
#include "strong/StrongHeader.h"
#include "strong/StrongLetter.h"
#include "textcheck/TextLikeness.h"

#include <algorithm>
#include <cerrno>
#include <span>
#include <string_view>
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
    : key_(std::string(key)), keyWord_(strong::keyWordForDerivation(key)), lineEnd_(lineEnd),
      direction_(direction), encoding_(encoding),
      decoder_(codepage::Utf8ToWindows1251::Policy::Stop, codepage::Utf8ToWindows1251::Policy::Stop),
      bufferSize_(std::max(bufferSize, letter::kLetterSearch))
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

CipherPipeline::~CipherPipeline() = default;

void CipherPipeline::startKeyWordCipher()
{
    stream_.emplace(direction_, key_.view());
}

void CipherPipeline::makeStrong(const strong::Cost &cost)
{
    try {
        sealer_.emplace(keyWord_.view(), cost);
    } catch (const strong::StrongFailure &strongFailure) {
        throw failure(strong::failureMessage(
            strongFailure, writer_ ? strong::StrongForm::Letter : strong::StrongForm::File));
    }
    keyWordCipher_ = false;
    if (writer_)
        writer_.emplace(lineEnd_, strong::letterHeaderValues(sealer_->header()));
}

std::size_t CipherPipeline::transform(char *chunk, std::size_t size)
{
    const bool decrypting = direction_ == cipher::Direction::Decrypt;
    if (!decrypting)
        keepPlainStart(chunk, size);
    if (encoding_ == TextEncoding::Windows1251) {
        if (keyWordCipher_)
            stream_->process(chunk, chunk, size);
        if (decrypting)
            keepPlainStart(chunk, size);
        return size;
    }
    char *converted = converted_.get();
    if (decrypting) {
        if (keyWordCipher_)
            stream_->process(chunk, chunk, size);
        keepPlainStart(chunk, size);
        if (!keyWordCipher_ && contentIsUtf8({chunk, size})) {
            // A character cut between two pieces is written whole: a
            // Windows console shows each write as characters.
            char *end = std::copy(chunk, chunk + size, std::copy(utf8Held_.begin(), utf8Held_.end(), converted));
            const std::size_t whole = codepage::uncutLength({converted, std::size_t(end - converted)});
            utf8Held_.assign(converted + whole, end);
            return whole;
        }
        return codepage::utf8FromWindows1251(chunk, size, converted);
    }
    std::size_t codes;
    try {
        codes = decoder_.convert(chunk, size, converted);
    } catch (const codepage::Utf8Failure &conversion) {
        throw utf8Failure(conversion);
    }
    if (keyWordCipher_)
        stream_->process(converted, converted, codes);
    return codes;
}

bool CipherPipeline::contentIsUtf8(std::string_view plain)
{
    if (!contentUtf8_) {
        const auto beyondAscii =
            std::find_if(plain.begin(), plain.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
        if (beyondAscii == plain.end())
            return false;
        contentUtf8_ = codepage::isUtf8Text(plain.substr(std::size_t(beyondAscii - plain.begin())),
                                            codepage::Utf8End::Piece);
    }
    return *contentUtf8_;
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
    written_ += size;
}

void CipherPipeline::emit(const char *data, std::size_t size)
{
    if (writer_) {
        for (std::size_t at = 0; at < size; at += kLetterPiece) {
            const std::size_t piece = std::min(kLetterPiece, size - at);
            write(letter_.get(), writer_->write(data + at, piece, letter_.get()));
        }
    } else {
        write(data, size);
    }
}

void CipherPipeline::pass(char *chunk, std::size_t size)
{
    // The cipher never makes a code 0 from text, so a 0 in cipher text is
    // not something it produced and a round trip could not give it back; a
    // 0 in a text to encrypt would come back as the end of the text. A
    // strong content carries any bytes, a file's that is no text too.
    if (const auto zero = codepage::firstCodeZero({chunk, size}); zero && !sealer_)
        throw failure(messages::codeZero(processed_ + *zero));
    passChecked(chunk, size);
}

void CipherPipeline::passChecked(char *chunk, std::size_t size)
{
    // A file carried in a strong letter: its control codes would act on the
    // terminal, and what it showed could not be saved back.
    if (!keyWordCipher_ && direction_ == cipher::Direction::Decrypt && output_->terminal
        && codepage::firstCodeZero({chunk, size}))
        throw strongFailure(messages::bytesToTerminal());
    const std::size_t transformed = transform(chunk, size);
    const char *out = encoding_ == TextEncoding::Utf8 ? converted_.get() : chunk;
    if (sealer_) {
        strongBytes_.clear();
        sealer_->write(out, transformed, strongBytes_);
        emit(strongBytes_.data(), strongBytes_.size());
    } else {
        emit(out, transformed);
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
    // What a content that was not UTF-8 after all left cut at its end.
    if (!utf8Held_.empty())
        write(utf8Held_.data(), utf8Held_.size());
    if (sealer_) {
        strongBytes_.clear();
        sealer_->finish(strongBytes_);
        emit(strongBytes_.data(), strongBytes_.size());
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
// away, which -o never puts in place. A strong letter's are not: only text
// its chunk vouched for goes out.
void CipherPipeline::run(const Endpoint &input, const Endpoint &output)
{
    input_ = &input;
    output_ = &output;
    if (direction_ == cipher::Direction::Encrypt) {
        buffer_ = std::make_unique_for_overwrite<char[]>(bufferSize_);
        if (!sealer_)
            startKeyWordCipher();
        else if (!writer_)
            write(strong::binaryHeader(sealer_->header()).data(), strong::kBinaryHeaderSize);
        for (std::size_t n = nextChunk(); n != 0; n = nextChunk())
            pass(buffer_.get(), n);
        finishInput();
        return;
    }
    CipherTextSource source(input, bufferSize_);
    keyWordCipher_ = !source.holdsStrongForm();
    if (strongOnly_ && keyWordCipher_)
        throw failure(messages::notStrong());
    if (source.kind() == strong::CipherTextKind::StrongLetter) {
        runStrongLetter(source);
        return;
    }
    if (source.kind() == strong::CipherTextKind::StrongFile) {
        // A strong file's reading goes on from the bytes the source took to decide.
        const std::string_view start = source.start();
        buffer_ = std::make_unique_for_overwrite<char[]>(bufferSize_);
        std::copy(start.begin(), start.end(), buffer_.get());
        runStrongFile(start.size());
        return;
    }
    startKeyWordCipher();
    for (std::span<char> chunk = source.next(); !chunk.empty(); chunk = source.next())
        passChecked(chunk.data(), chunk.size());
    finishInput();
}

CommandFailure CipherPipeline::strongFailure(const std::string &message) const
{
    // -o puts nothing in place; what reached the standard output stays there.
    if (!output_->path && written_ > 0)
        return failure(message + "; " + messages::outputIncomplete());
    return failure(message);
}

void CipherPipeline::openContent(const char *content, std::size_t size)
{
    // In pieces, so that the text of each fits the UTF-8 buffer.
    for (std::size_t at = 0; at < size; at += kLetterPiece) {
        strongBytes_.clear();
        opener_->read(content + at, std::min(kLetterPiece, size - at), strongBytes_);
        passChecked(strongBytes_.data(), strongBytes_.size());
    }
}

void CipherPipeline::finishStrong()
{
    strongBytes_.clear();
    opener_->finish(strongBytes_);
    passChecked(strongBytes_.data(), strongBytes_.size());
    finishInput();
}

// Told before the key is derived, not asked: a script must not wait.
void CipherPipeline::tellCost(const strong::Cost &cost, strong::StrongForm form) const
{
    if (!strong::costAboveDefault(cost))
        return;
    try {
        writeText(TextStream::Error, "kloverin-cli: " + strong::costNotice(cost, form) + "\n");
    } catch (const std::system_error &) {
        // No stderr to tell it on: the key is derived all the same.
    }
}

void CipherPipeline::runStrongFile(std::size_t held)
{
    try {
        // The first read holds the whole header where the input has it, and
        // the first chunk: less than that is all there is.
        const strong::StrongHeader header = strong::readBinaryHeader({buffer_.get(), held});
        strong::requireContentHoldsAChunk(held - strong::kBinaryHeaderSize);
        tellCost(header.cost, strong::StrongForm::File);
        opener_.emplace(keyWord_.view(), header);
        for (std::size_t n = held, at = strong::kBinaryHeaderSize; n != 0; n = nextChunk(), at = 0)
            openContent(buffer_.get() + at, n - at);
        finishStrong();
    } catch (const strong::StrongFailure &failure) {
        throw strongFailure(strong::failureMessage(failure, strong::StrongForm::File));
    }
}

// A strong letter is read whole, its content kept, before its key is
// derived: damage on the way, a content that holds no chunk and a cost out
// of bounds are told at once, not after the derivation they would have
// cost. A letter is mail-sized; a large text goes in a strong file, which
// streams.
void CipherPipeline::runStrongLetter(CipherTextSource &source)
{
    std::string content;
    for (std::span<char> piece = source.next(); !piece.empty(); piece = source.next())
        content.append(piece.data(), piece.size());
    try {
        const strong::StrongHeader header = strong::headerFromLetterValues(source.letterHeaderValues());
        strong::requireContentHoldsAChunk(content.size());
        tellCost(header.cost, strong::StrongForm::Letter);
        opener_.emplace(keyWord_.view(), header);
        openContent(content.data(), content.size());
        finishStrong();
    } catch (const strong::StrongFailure &failure) {
        throw strongFailure(strong::failureMessage(failure, strong::StrongForm::Letter));
    }
}

} // namespace cli
