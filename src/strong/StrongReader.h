#pragma once

// Decrypts a strong letter's content (what StrongWriter wrote), fed in
// pieces of any size, in bounded memory. Only text that its chunk's tag has
// vouched for comes out: a chunk is opened whole, and one that fails leaves
// nothing of itself behind. The content must be laid out exactly as the
// writer lays it out: every chunk but the last tagged MESSAGE, the last
// tagged FINAL, empty only where it is the only one. A content cut off at a
// chunk's end is told apart from a changed one; any other layout is a
// change.

#include "strong/DerivedKey.h"
#include "strong/StrongFailure.h"
#include "strong/StrongHeader.h"

#include <sodium.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace strong {

// Throws StrongFailure (CutOff) where a content of `size` bytes is shorter
// than the stream header and an empty chunk: it holds no chunk, and the
// reader would say so only after the key was derived. Checked before.
void requireContentHoldsAChunk(std::uint64_t size);

class StrongReader {
public:
    // Derives the key from `keyWord` (UTF-8 of the key text) as `header`
    // states: slow by design. Throws StrongFailure, for a cost out of bounds
    // before any memory is taken.
    StrongReader(std::string_view keyWord, const StrongHeader &header);
    // With a key already derived for `header`'s cost and salt (off the
    // window's thread, or once for many contents).
    StrongReader(std::shared_ptr<const DerivedKey> key, const StrongHeader &header);
    ~StrongReader();
    StrongReader(const StrongReader &) = delete;
    StrongReader &operator=(const StrongReader &) = delete;

    // Reads `size` bytes of the content and appends to `out` the text of the
    // chunks they complete, all but the last (which only finish() knows is
    // the last). Throws StrongFailure; `out` then holds only vouched-for text.
    void read(const char *in, std::size_t size, std::string &out);

    // The content has ended: opens its last chunk into `out`. Throws
    // StrongFailure unless it is there and tagged final.
    void finish(std::string &out);

    // How many chunks were opened: 0 means the key word was never shown to be right.
    std::uint64_t chunksOpened() const noexcept { return opened_; }

private:
    void open(const unsigned char *sealed, std::size_t size, bool last, std::string &out);
    // What is wrong with a chunk that opened, by its tag, its place and the
    // size of its text; nothing for the layout the writer makes.
    std::optional<StrongFailure::Kind> wrongLayout(unsigned char tag, bool last, std::size_t textSize) const noexcept;

    StrongHeader header_;
    std::shared_ptr<const DerivedKey> key_;
    crypto_secretstream_xchacha20poly1305_state state_{};
    bool started_ = false;
    std::uint64_t opened_ = 0;
    std::string pending_; // content not yet opened: the stream header, or up to a chunk and the piece after it
};

} // namespace strong
