#include "CipherPipeline.h"

#include "CliError.h"
#include "CliMessages.h"
#include "RawIo.h"
#include "Utf8Fault.h"
#include "Windows1251.h"

#include <cerrno>
#include <cstring>
#include <system_error>

namespace cli {

using codepage::TextEncoding;

namespace {

CliError utf8Failure(const codepage::Utf8Fault &fault)
{
    return failure(fault.kind() == codepage::Utf8Fault::Kind::Malformed
                       ? messages::malformedUtf8(fault.offset())
                       : messages::noWindows1251Code(fault.offset()));
}

} // namespace

CipherPipeline::CipherPipeline(cipher::Direction direction, std::string_view key, TextEncoding encoding,
                           std::size_t bufferSize)
    : stream_(direction, key), direction_(direction), encoding_(encoding),
      decoder_(codepage::Utf8ToWindows1251::Policy::Stop, codepage::Utf8ToWindows1251::Policy::Stop), bufferSize_(bufferSize),
      buffer_(std::make_unique_for_overwrite<char[]>(bufferSize))
{
    if (encoding_ == TextEncoding::Utf8) {
        // Decoding never lengthens a text beyond what it held back; encoding
        // takes up to three bytes a code.
        const std::size_t size = direction_ == cipher::Direction::Encrypt
            ? bufferSize + codepage::Utf8ToWindows1251::kMaxPending
            : 3 * bufferSize;
        converted_ = std::make_unique_for_overwrite<char[]>(size);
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
    } catch (const codepage::Utf8Fault &fault) {
        throw utf8Failure(fault);
    }
    stream_.process(converted, converted, codes);
    return codes;
}

void CipherPipeline::run(const Endpoint &input, const Endpoint &output)
{
    char *buffer = buffer_.get();
    for (;;) {
        std::size_t n;
        try {
            n = readSome(input.file, buffer, bufferSize_);
        } catch (const std::system_error &e) {
            throw failure(messages::cannotRead(input.path, e.code().value()));
        }
        if (n == 0) {
            try {
                // Both policies stop, so nothing is written.
                decoder_.finish(converted_.get());
            } catch (const codepage::Utf8Fault &fault) {
                throw utf8Failure(fault);
            }
            return;
        }
        // The cipher never makes a code 0 from text, so a 0 in the input is
        // not something it produced and a round trip could not give it back.
        if (const void *zero = std::memchr(buffer, 0, n))
            throw failure(messages::codeZero(processed_ + std::size_t(static_cast<const char *>(zero) - buffer)));
        const std::size_t size = transform(buffer, n);
        const char *out = encoding_ == TextEncoding::Utf8 ? converted_.get() : buffer;
        try {
            writeAll(output.file, out, size);
        } catch (const std::system_error &e) {
            // The reader went away (`| head`): nothing to tell the user.
            if (e.code().value() == EPIPE)
                throw failure("");
            throw failure(messages::cannotWrite(output.path, e.code().value()));
        }
        processed_ += n;
    }
}

} // namespace cli
