#include "platform/FileNameBytes.h"

#include "codepage/Utf8Sequence.h"

namespace platform {
namespace {

// Stands for byte 0x80, so 0xFF becomes U+DCFF; byte 0xE4 becomes 0xDC80 + 0x64 = U+DCE4.
constexpr char16_t kFirstByteStandIn = 0xDC80;

// Surrogates get no special treatment: a lone U+D800 comes out as the three bytes ED A0 80.
void appendUtf8(std::string &bytes, char32_t c)
{
    if (c < 0x80) {
        bytes += char(c);
    } else if (c < 0x800) {
        bytes += char(0xC0 | (c >> 6));
        bytes += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        bytes += char(0xE0 | (c >> 12));
        bytes += char(0x80 | ((c >> 6) & 0x3F));
        bytes += char(0x80 | (c & 0x3F));
    } else {
        bytes += char(0xF0 | (c >> 18));
        bytes += char(0x80 | ((c >> 12) & 0x3F));
        bytes += char(0x80 | ((c >> 6) & 0x3F));
        bytes += char(0x80 | (c & 0x3F));
    }
}

} // namespace

QString fileNameFromBytes(std::string_view bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    QString name;
    name.reserve(qsizetype(bytes.size()));
    for (std::size_t at = 0; at < bytes.size();) {
        const codepage::Utf8Sequence sequence = codepage::decodeUtf8Sequence(p + at, bytes.size() - at);
        if (sequence.status == codepage::Utf8Sequence::Status::Character) {
            name += QString::fromUcs4(&sequence.character, 1);
        } else {
            // Only bytes from 0x80 up fail to be UTF-8.
            for (std::size_t i = 0; i < sequence.length; ++i)
                name += QChar(char16_t(kFirstByteStandIn + (p[at + i] - 0x80)));
        }
        // The loop ends only because a failed sequence, too, reports a length of at least 1.
        at += sequence.length;
    }
    return name;
}

std::string fileNameBytes(const QString &name)
{
    std::string bytes;
    bytes.reserve(std::size_t(name.size()));
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t unit = name.at(i).unicode();
        if (QChar::isHighSurrogate(unit) && i + 1 < name.size() && name.at(i + 1).isLowSurrogate()) {
            appendUtf8(bytes, QChar::surrogateToUcs4(unit, name.at(i + 1).unicode()));
            ++i;
        } else if (unit >= kFirstByteStandIn && unit <= kFirstByteStandIn + 0x7F) {
            bytes += char(0x80 + (unit - kFirstByteStandIn));
        } else {
            // Any other lone surrogate (a Windows name may hold one) in the
            // form UTF-8 would give it, which a message shows escaped.
            appendUtf8(bytes, unit);
        }
    }
    return bytes;
}

} // namespace platform
