/*
 * Turns a stream of bytes into Base64 lines framed by begin, version, header, checksum and end
 * lines, writing straight into the caller's buffer. Each put step returns the position after what
 * it wrote, so the steps chain. Between calls, held_ keeps the zero to two bytes that do not fill
 * a group, and column_ keeps how full the open line is. finish() must come last, since it flushes
 * both.
 */
#include "letter/LetterWriter.h"

#include "letter/Base64.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace letter {

// Values pair with kStrongHeaderNames by index. The lines are joined here, line ends included, so
// that startIfNeeded() can copy them in one go.
LetterWriter::LetterWriter(LineEnd lineEnd, const StrongHeaderValues &strongHeader)
    : lineEnd_(lineEnd), version_(kStrongVersion)
{
    for (std::size_t i = 0; i < strongHeader.size(); ++i) {
        headerLines_.append(kStrongHeaderNames[i]).append(kHeaderNameEnd).append(strongHeader[i]);
        headerLines_.append(lineEndText(lineEnd));
    }
}

char *LetterWriter::putLineEnd(char *out) const noexcept
{
    const std::string_view end = lineEndText(lineEnd_);
    return std::copy(end.begin(), end.end(), out);
}

char *LetterWriter::putLine(char *out, std::string_view line) const noexcept
{
    return putLineEnd(std::copy(line.begin(), line.end(), out));
}

char *LetterWriter::startIfNeeded(char *out) noexcept
{
    if (started_)
        return out;
    started_ = true;
    out = putLine(out, kBeginLine);
    out = std::copy(kVersionPrefix.begin(), kVersionPrefix.end(), out);
    out = putLine(out, version_);
    return std::copy(headerLines_.begin(), headerLines_.end(), out);
}

char *LetterWriter::putGroups(const unsigned char *in, std::size_t groups, char *out) noexcept
{
    constexpr std::size_t kGroupsPerLine = kLineWidth / 4;
    // The rest of the line the last piece left open, then whole lines in one
    // call, line ends included, then the start of the next line.
    const std::size_t open = column_ == 0 ? 0 : std::min(groups, (kLineWidth - column_) / 4);
    const std::size_t lines = (groups - open) / kGroupsPerLine;
    const std::size_t after = groups - open - lines * kGroupsPerLine;
    if (open > 0) {
        out = base64::encodeGroups(in, open, out);
        in += 3 * open;
        // If this does not fill the line, `open` took every group, so `lines` and `after` are 0
        // and the steps below are skipped.
        column_ += 4 * open;
        if (column_ == kLineWidth) {
            out = putLineEnd(out);
            column_ = 0;
        }
    }
    if (lines > 0) {
        out = base64::encodeLines(in, lines, kGroupsPerLine, lineEndText(lineEnd_), out);
        in += 3 * kGroupsPerLine * lines;
    }
    if (after > 0) {
        out = base64::encodeGroups(in, after, out);
        column_ += 4 * after;
    }
    return out;
}

std::size_t LetterWriter::write(const char *in, std::size_t size, char *out) noexcept
{
    char *const start = out;
    out = startIfNeeded(out);
    // The checksum covers the bytes as given, before encoding, so line ends and header lines do
    // not count.
    crc_.update(in, size);
    auto bytes = reinterpret_cast<const unsigned char *>(in);
    // Complete the group the last call left open.
    if (heldCount_ > 0) {
        const std::size_t taken = std::min(3 - heldCount_, size);
        std::copy_n(bytes, taken, held_ + heldCount_);
        heldCount_ += taken;
        bytes += taken;
        size -= taken;
        // Too few bytes to fill the group: they are all in held_ now, and nothing is encoded yet.
        if (heldCount_ < 3)
            return static_cast<std::size_t>(out - start);
        out = putGroups(held_, 1, out);
        heldCount_ = 0;
    }
    const std::size_t groups = size / 3;
    out = putGroups(bytes, groups, out);
    // With 2 bytes held and 8 given, 1 completes the group, 6 make two more and 1 is held.
    heldCount_ = size - 3 * groups;
    std::copy_n(bytes + 3 * groups, heldCount_, held_);
    return static_cast<std::size_t>(out - start);
}

std::size_t LetterWriter::finish(char *out) noexcept
{
    char *const start = out;
    // Without any write() before, the opening lines still come out here.
    out = startIfNeeded(out);
    if (heldCount_ > 0) {
        out = base64::encodeLast(held_, heldCount_, out);
        column_ += 4;
        heldCount_ = 0;
    }
    // A line that was just filled already has its end, and an empty letter has no Base64 line;
    // neither gets a blank one.
    if (column_ > 0) {
        out = putLineEnd(out);
        column_ = 0;
    }
    // One more than the digits, for the null that snprintf adds.
    char digits[kChecksumDigits + 1];
    std::snprintf(digits, sizeof digits, "%08lX", static_cast<unsigned long>(crc_.value()));
    out = std::copy(kChecksumPrefix.begin(), kChecksumPrefix.end(), out);
    out = putLine(out, std::string_view(digits, kChecksumDigits));
    out = putLine(out, kEndLine);
    return static_cast<std::size_t>(out - start);
}

} // namespace letter
