#pragma once

// The pipeline from the input to the output, chunk after chunk through one
// fixed buffer: read, check, transform in place with the cipher core's
// CipherStream, write. Memory stays the same whatever the length of the
// text. A plain text in UTF-8 is converted at its edge through a second
// fixed buffer: before encrypting, or after decrypting.

#include "CipherStream.h"
#include "CommandLine.h"
#include "FileHandle.h"
#include "Utf8ToWindows1251.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace cli {

struct Endpoint {
    NativeFile file;
    std::optional<std::string> path; // none: the standard input or output
};

class CipherPipeline {
public:
    static constexpr std::size_t kDefaultBufferSize = std::size_t(1) << 20;

    CipherPipeline(cipher::Direction direction, std::string_view key,
                 codepage::TextEncoding encoding = codepage::TextEncoding::Windows1251,
                 std::size_t bufferSize = kDefaultBufferSize);

    // Runs to the end of the input. Throws CliError on a read or write
    // error, on a code 0 in the input and on UTF-8 input that is malformed
    // or holds a character Windows-1251 lacks; what was written before
    // stays. A chunk is converted whole before any of it is written.
    void run(const Endpoint &input, const Endpoint &output);

private:
    // The chunk's bytes as they go out; returns their number.
    std::size_t transform(char *chunk, std::size_t size);

    cipher::CipherStream stream_;
    cipher::Direction direction_;
    codepage::TextEncoding encoding_;
    codepage::Utf8ToWindows1251 decoder_;
    std::size_t bufferSize_;
    std::unique_ptr<char[]> buffer_;
    std::unique_ptr<char[]> converted_; // only for UTF-8
    std::uint64_t processed_ = 0;
};

} // namespace cli
