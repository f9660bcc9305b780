#pragma once

// The input-to-output loop: one fixed buffer, read, check, transform in
// place with the cipher core's CipherStream, write. Memory stays the same
// whatever the length of the text.

#include "CipherStream.h"
#include "FileHandle.h"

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

class StreamCipher {
public:
    static constexpr std::size_t kDefaultBufferSize = std::size_t(1) << 20;

    StreamCipher(cipher::Direction direction, std::string_view key,
                 std::size_t bufferSize = kDefaultBufferSize);

    // Runs to the end of the input. Throws CliError on a read or write
    // error and on a code 0 in the input; what was written before stays.
    void run(const Endpoint &input, const Endpoint &output);

    std::uint64_t processed() const noexcept { return processed_; }

private:
    cipher::CipherStream stream_;
    std::size_t bufferSize_;
    std::unique_ptr<char[]> buffer_;
    std::uint64_t processed_ = 0;
};

} // namespace cli
