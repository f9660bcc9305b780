#include "StreamCipher.h"

#include "CliError.h"
#include "Messages.h"
#include "RawIo.h"

#include <cerrno>
#include <cstring>
#include <system_error>

namespace cli {

StreamCipher::StreamCipher(cipher::Direction direction, std::string_view key,
                           std::size_t bufferSize)
    : stream_(direction, key), bufferSize_(bufferSize),
      buffer_(std::make_unique_for_overwrite<char[]>(bufferSize))
{
}

void StreamCipher::run(const Endpoint &input, const Endpoint &output)
{
    char *buffer = buffer_.get();
    for (;;) {
        std::size_t n;
        try {
            n = readSome(input.file, buffer, bufferSize_);
        } catch (const std::system_error &e) {
            throw failure(messages::cannotRead(input.path, e.code().value()));
        }
        if (n == 0)
            return;
        // The cipher never makes a code 0 from text, so a 0 in the input is
        // not something it produced and a round trip could not give it back.
        if (const void *zero = std::memchr(buffer, 0, n))
            throw failure(messages::codeZero(processed_ + std::size_t(static_cast<const char *>(zero) - buffer)));
        stream_.process(buffer, buffer, n);
        try {
            writeAll(output.file, buffer, n);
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
