#pragma once

// Encrypts a text into a strong letter's content, fed in pieces of any
// size, in bounded memory: the secretstream header, then the text in chunks
// of kChunkSize (each sealed with its tag), the last one shorter (empty only
// for an empty text) and tagged final. The first chunk also authenticates
// the binary header, so that the stated cost and salt cannot be changed
// unnoticed. The content is the same in a strong letter (as its Base64) and
// in a strong file (after the binary header).

#include "strong/DerivedKey.h"
#include "strong/StrongHeader.h"

#include <sodium.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace strong {

class StrongWriter {
public:
    // Derives the key from `keyWord` (UTF-8 of the key text) at `cost` with
    // a new random salt: slow by design (see Cost.h). Throws StrongFailure.
    StrongWriter(std::string_view keyWord, const Cost &cost);
    // With a key already derived for `header`'s cost and salt (off the
    // window's thread), which must be a new random salt: newHeader().
    StrongWriter(std::shared_ptr<const DerivedKey> key, const StrongHeader &header);
    ~StrongWriter();
    StrongWriter(const StrongWriter &) = delete;
    StrongWriter &operator=(const StrongWriter &) = delete;

    const StrongHeader &header() const noexcept { return header_; }

    // Appends to `out` the content that `size` bytes of text complete (the
    // first call: the stream header too).
    void write(const char *in, std::size_t size, std::string &out);

    // Appends the last chunk. The writer is done after it.
    void finish(std::string &out);

private:
    void start(std::string &out);
    void seal(unsigned char tag, std::string &out);

    StrongHeader header_;
    std::shared_ptr<const DerivedKey> key_;
    crypto_secretstream_xchacha20poly1305_state state_{};
    bool started_ = false;
    bool sealedAny_ = false;
    std::string pending_; // text of the chunk not yet sealed
};

} // namespace strong
