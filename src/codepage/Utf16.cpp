/*
 * Reads and writes UTF-16 a byte at a time, so the machine's own byte order does not matter.
 * firstMalformedUtf16() has to pass the bytes before windows1251FromUtf16() reads them, because
 * the latter skips the second half of a surrogate pair without looking at it. Offsets from either
 * count from the start of the bytes, mark included.
 */
#include "codepage/Utf16.h"

#include "codepage/Windows1251.h"

namespace codepage {
namespace {

constexpr std::size_t kMarkSize = 2;

char16_t unitAt(std::string_view bytes, std::size_t at, ByteOrder order) noexcept
{
    const auto first = static_cast<unsigned char>(bytes[at]);
    const auto second = static_cast<unsigned char>(bytes[at + 1]);
    return order == ByteOrder::LittleEndian ? char16_t(first | second << 8) : char16_t(first << 8 | second);
}

bool isHighSurrogate(char16_t unit) noexcept { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) noexcept { return unit >= 0xDC00 && unit <= 0xDFFF; }

std::size_t textStart(std::string_view bytes) noexcept
{
    return utf16ByteOrderMark(bytes) ? kMarkSize : 0;
}

} // namespace

std::optional<ByteOrder> utf16ByteOrderMark(std::string_view bytes) noexcept
{
    if (bytes.starts_with("\xFF\xFE"))
        return ByteOrder::LittleEndian;
    if (bytes.starts_with("\xFE\xFF"))
        return ByteOrder::BigEndian;
    return std::nullopt;
}

std::optional<std::uint64_t> firstMalformedUtf16(std::string_view bytes, ByteOrder order) noexcept
{
    std::size_t at = textStart(bytes);
    for (; at + 1 < bytes.size(); at += 2) {
        const char16_t unit = unitAt(bytes, at, order);
        if (isLowSurrogate(unit))
            return at;
        if (isHighSurrogate(unit)) {
            // The low half takes the bytes at + 2 and at + 3. A broken pair is reported at its
            // high half.
            if (at + 3 >= bytes.size() || !isLowSurrogate(unitAt(bytes, at + 2, order)))
                return at;
            at += 2;
        }
    }
    // An odd length leaves one byte over: of 5 bytes with a mark, the loop stops at 4, and 4 is
    // returned.
    if (at < bytes.size())
        return at;
    return std::nullopt;
}

ConvertedText windows1251FromUtf16(std::string_view bytes)
{
    const ByteOrder order = utf16ByteOrderMark(bytes).value_or(ByteOrder::LittleEndian);
    const unsigned char *codes = codesOfBasicPlane();
    ConvertedText reading;
    reading.text.reserve(bytes.size() / 2);
    for (std::size_t at = textStart(bytes); at + 1 < bytes.size(); at += 2) {
        const char16_t unit = unitAt(bytes, at, order);
        if (unit == 0 && !reading.codeZeroOffset)
            reading.codeZeroOffset = at;
        if (isHighSurrogate(unit))
            at += 2; // its low half: the pair is one character
        // The table gives 0 for a character without a code, but also for U+0000, so the unit is
        // tested as well and a real code 0 stays in the text.
        const unsigned char code = isHighSurrogate(unit) ? 0 : codes[unit];
        if (code == 0 && unit != 0) {
            reading.text += '?';
            ++reading.replaced;
        } else {
            reading.text += char(code);
        }
    }
    return reading;
}

std::string utf16FromWindows1251(std::string_view text)
{
    std::string bytes("\xFF\xFE", kMarkSize);
    bytes.reserve(kMarkSize + 2 * text.size());
    for (const char code : text) {
        const auto unit = static_cast<char16_t>(toUnicode(static_cast<unsigned char>(code)));
        // Low byte first, to agree with the mark above: code 0xC0 is U+0410 and becomes the bytes
        // 10 04.
        bytes += char(unit & 0xFF);
        bytes += char(unit >> 8);
    }
    return bytes;
}

} // namespace codepage
