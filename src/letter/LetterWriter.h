#pragma once

// Writes cipher bytes in the letter form, fed in pieces of any size: the
// output is the same however the bytes are cut, and memory stays the same
// whatever their number. The first call writes the begin and version
// lines; finish() writes the last Base64 line, the checksum and the end
// line.

#include "letter/Crc32.h"
#include "letter/LetterFormat.h"

#include <cstddef>
#include <string>

namespace letter {

class LetterWriter {
public:
    // The begin and version lines, and a strong letter's header lines.
    static constexpr std::size_t kMaxHeader = kBeginLine.size() + 2 + kVersionPrefix.size() + kVersion.size() + 2
        + kStrongHeaderNames.size() * (kLongestHeaderLine + 2);

    explicit LetterWriter(LineEnd lineEnd) : lineEnd_(lineEnd) {}
    // A strong letter's writer: version kStrongVersion, and after it the
    // header lines named kStrongHeaderNames with these values, each line no
    // longer than kLongestHeaderLine.
    LetterWriter(LineEnd lineEnd, const StrongHeaderValues &strongHeader);

    // The most characters write() can produce for `size` bytes.
    static constexpr std::size_t maxWritten(std::size_t size) noexcept
    {
        const std::size_t characters = 4 * ((size + 2) / 3);
        return kMaxHeader + characters + 2 * (characters / kLineWidth + 1);
    }
    // The most characters finish() can produce.
    static constexpr std::size_t kMaxFinish =
        kMaxHeader + 4 + 2 + kChecksumPrefix.size() + kChecksumDigits + 2 + kEndLine.size() + 2;

    // Writes what `size` bytes add to the letter into `out`, which has room
    // for maxWritten(size); returns the number of characters written.
    std::size_t write(const char *in, std::size_t size, char *out) noexcept;

    // Ends the letter into `out`, which has room for kMaxFinish; returns the
    // number of characters written. The writer is done after it.
    std::size_t finish(char *out) noexcept;

private:
    char *putLine(char *out, std::string_view line) const noexcept;
    char *putLineEnd(char *out) const noexcept;
    char *startIfNeeded(char *out) noexcept;
    // Encodes whole groups from `in`, breaking lines at kLineWidth.
    char *putGroups(const unsigned char *in, std::size_t groups, char *out) noexcept;

    LineEnd lineEnd_;
    std::string version_{kVersion};
    std::string headerLines_; // a strong letter's, with their line ends
    bool started_ = false;
    Crc32 crc_;
    unsigned char held_[3] = {}; // bytes that do not yet fill a group
    std::size_t heldCount_ = 0;
    std::size_t column_ = 0; // characters in the current Base64 line
};

} // namespace letter
