/*
 * Checks bytes sequence by sequence with decodeUtf8Sequence to tell UTF-8 from other text, and
 * finds where a piece must be split so that no character is cut.
 */
#include "codepage/Utf8Text.h"

#include "codepage/Utf8Sequence.h"

namespace codepage {

bool isUtf8Text(std::string_view bytes, Utf8End end) noexcept
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *stop = p + bytes.size();
    bool beyondAscii = false;
    while (p < stop) {
        if (*p < 0x80) {
            ++p;
            continue;
        }
        beyondAscii = true;
        const Utf8Sequence sequence = decodeUtf8Sequence(p, std::size_t(stop - p));
        if (sequence.status == Utf8Sequence::Status::Incomplete)
            return end == Utf8End::Piece;
        if (sequence.status == Utf8Sequence::Status::Malformed)
            return false;
        p += sequence.length;
    }
    return beyondAscii;
}

std::size_t uncutLength(std::string_view bytes) noexcept
{
    // A cut character leaves at most three bytes, so three steps back suffice. For "41 E2 82", one
    // back is a continuation byte, two back decodes as Incomplete, and the result is 1.
    for (std::size_t back = 1; back <= 3 && back <= bytes.size(); ++back) {
        const auto *p = reinterpret_cast<const unsigned char *>(bytes.data() + bytes.size() - back);
        if (*p >= 0x80 && *p < 0xC0)
            continue; // a continuation byte: its lead is further back
        if (decodeUtf8Sequence(p, back).status == Utf8Sequence::Status::Incomplete)
            return bytes.size() - back;
        break;
    }
    return bytes.size();
}

} // namespace codepage
