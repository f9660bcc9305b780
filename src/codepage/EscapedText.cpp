/*
 * Walks the text one UTF-8 sequence at a time, copying printable characters whole and spelling out
 * the bytes of the rest in hex.
 */
#include "codepage/EscapedText.h"

#include "codepage/Utf8Sequence.h"

namespace codepage {

std::string escapedText(std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    const auto *bytes = reinterpret_cast<const unsigned char *>(text.data());
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Sequence sequence = decodeUtf8Sequence(bytes + at, text.size() - at);
        const char32_t c = sequence.character;
        // Well-formed is not enough: U+0085, the bytes C2 85, decodes properly but is a C1 control
        // and comes out as \xC2\x85.
        if (sequence.status == Utf8Sequence::Status::Character && c >= 0x20 && (c < 0x7F || c > 0x9F)) {
            shown.append(text.substr(at, sequence.length));
        } else {
            for (std::size_t i = 0; i < sequence.length; ++i) {
                shown += "\\x";
                shown += kHex[bytes[at + i] >> 4];
                shown += kHex[bytes[at + i] & 0xF];
            }
        }
        // The loop ends only because the length is at least 1, for malformed bytes too.
        at += sequence.length;
    }
    return shown;
}

} // namespace codepage
