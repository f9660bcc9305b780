#pragma once

// The cipher bytes that decrypt and recover-key read, chunk after chunk
// through fixed buffers: a letter's, decoded as it is read, where the input
// is one, and otherwise the input's own bytes. Which kind of cipher text
// the input holds is told by strong::cipherTextKind, the window's rule too,
// whatever the input is (a file, a pipe, a terminal): from its first
// letter::kLetterSearch bytes, and for a letter by its version line, read
// on to wherever the letter begins. A strong letter's content comes the
// same way; a strong file is its reader's to read on from start().

#include "cli/CipherPipeline.h"
#include "letter/LetterReader.h"
#include "letter/MarkSearch.h"
#include "strong/CipherTextKind.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace cli {

class CipherTextSource {
public:
    CipherTextSource(const Endpoint &input, std::size_t bufferSize);

    // The input's first bytes, as many as tell its form (all of it, if it
    // is shorter), read now if not yet; next() returns them all the same.
    // Valid until next().
    std::string_view start();

    // The next cipher bytes, to be changed in place if the caller likes;
    // empty only at the end. Throws CommandFailure on a read error, on a
    // code 0 (in raw cipher text at once; in a letter once the letter has
    // been read through and found whole, for a damaged letter's 0 is the
    // damage's doing), on a damaged letter, and on raw cipher text that
    // holds a letter's mark further on than a letter is looked for. What
    // was returned before stays the caller's.
    std::span<char> next();

    // A strong letter's header lines, once its first content has come
    // (what next() returns for one is its content).
    const letter::StrongHeaderValues &letterHeaderValues() const noexcept { return reader_->headerValues(); }

    // The kind of cipher text the input holds, told by start()'s bytes.
    strong::CipherTextKind kind();
    // A strong file or a strong letter: this source does not read a strong
    // file's bytes.
    bool holdsStrongForm();

private:
    enum class Reading { Full, Some };
    // Into buffer_: `capacity` bytes, fewer only at the end (Full), or as
    // many as are there (Some).
    std::size_t read(std::size_t capacity, Reading reading);
    void startLetter();
    std::span<char> nextRaw();
    std::span<char> nextFromLetter();
    // Whether decoded letter bytes go out: not after a code 0, which is
    // told once the letter has been found whole.
    bool passed(std::span<char> decoded);
    std::span<char> passWaiting();
    void refuseUtf16LetterFurtherOn();

    const Endpoint &input_;
    std::size_t bufferSize_;
    std::unique_ptr<char[]> buffer_;
    bool started_ = false;
    bool ended_ = false; // the input has ended
    std::uint64_t inputOffset_ = 0;  // of the first byte in buffer_
    std::uint64_t cipherOffset_ = 0; // cipher bytes returned so far
    letter::MarkSearch rawMarks_; // raw cipher text's, for a letter further on
    // A letter: its reader, the decoded bytes, and how far into buffer_ it has read.
    std::optional<letter::LetterReader> reader_;
    strong::CipherTextKind kind_ = strong::CipherTextKind::Raw;
    std::unique_ptr<char[]> decoded_;
    std::size_t held_ = 0;
    std::size_t at_ = 0;
    std::optional<std::uint64_t> codeZero_;
    bool finished_ = false;
    std::span<char> waiting_;         // decoded with the letter's header, not yet returned
    std::exception_ptr letterFailure_; // damage found while the header was read, told by next()
};

} // namespace cli
