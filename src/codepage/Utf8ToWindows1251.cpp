#include "Utf8ToWindows1251.h"

#include "Utf8Fault.h"
#include "Windows1251.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace codepage {
namespace {

constexpr char32_t kByteOrderMark = 0xFEFF;

// The codes of the characters U+0080..U+FFFF (0: none): the Cyrillic
// letters (two bytes) and the punctuation (three bytes, all led by 0xE2)
// get a table look-up and no call.
struct CodeTable {
    std::array<unsigned char, 0x10000> codes{};
    CodeTable()
    {
        for (char32_t c = 0x80; c < 0x10000; ++c)
            codes[c] = fromUnicode(c).value_or(0);
    }
};

const CodeTable &codeTable()
{
    static const CodeTable table;
    return table;
}

// What a lead byte announces: the sequence's length (0: it cannot start
// one) and the range of its second byte, which rules out overlong forms,
// surrogates and values past U+10FFFF.
struct Lead {
    unsigned char length;
    unsigned char low;
    unsigned char high;
};

constexpr Lead lead(unsigned char b) noexcept
{
    if (b < 0x80) return {1, 0, 0};
    if (b < 0xC2) return {0, 0, 0};
    if (b < 0xE0) return {2, 0x80, 0xBF};
    if (b == 0xE0) return {3, 0xA0, 0xBF};
    if (b == 0xED) return {3, 0x80, 0x9F};
    if (b < 0xF0) return {3, 0x80, 0xBF};
    if (b == 0xF0) return {4, 0x90, 0xBF};
    if (b < 0xF4) return {4, 0x80, 0xBF};
    if (b == 0xF4) return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

struct Decoded {
    enum class Status { Character, Incomplete, Malformed } status;
    std::size_t length;
    char32_t character;
};

Decoded decode(const unsigned char *p, std::size_t available) noexcept
{
    const Lead l = lead(p[0]);
    if (l.length == 0)
        return {Decoded::Status::Malformed, 1, 0};
    char32_t value = l.length == 1 ? p[0] : p[0] & (0x7F >> l.length);
    for (std::size_t i = 1; i < l.length; ++i) {
        if (i >= available)
            return {Decoded::Status::Incomplete, i, 0};
        const unsigned char low = i == 1 ? l.low : 0x80;
        const unsigned char high = i == 1 ? l.high : 0xBF;
        if (p[i] < low || p[i] > high)
            return {Decoded::Status::Malformed, i, 0};
        value = (value << 6) | (p[i] & 0x3F);
    }
    return {Decoded::Status::Character, l.length, value};
}

constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

} // namespace

char *Utf8ToWindows1251::put(char32_t character, std::uint64_t offset, char *out)
{
    if (character == kByteOrderMark && offset == 0)
        return out;
    if (const auto code = fromUnicode(character)) {
        *out++ = static_cast<char>(*code);
        return out;
    }
    if (unmappable_ == Unmappable::Refuse)
        throw Utf8Fault(Utf8Fault::Kind::NoCode, offset);
    ++replaced_;
    *out++ = replacement_;
    return out;
}

std::size_t Utf8ToWindows1251::completePending(const unsigned char *in, std::size_t size, char *&out)
{
    const std::uint64_t offset = consumed_ - pendingSize_;
    unsigned char joined[4];
    std::memcpy(joined, pending_, pendingSize_);
    const std::size_t borrowed = std::min(size, sizeof joined - pendingSize_);
    std::memcpy(joined + pendingSize_, in, borrowed);
    const Decoded d = decode(joined, pendingSize_ + borrowed);
    switch (d.status) {
    case Decoded::Status::Malformed:
        throw Utf8Fault(Utf8Fault::Kind::Malformed, offset);
    case Decoded::Status::Incomplete:
        // Still cut: `in` was shorter than what the character lacks.
        std::memcpy(pending_ + pendingSize_, in, size);
        pendingSize_ += size;
        return size;
    case Decoded::Status::Character:
        break;
    }
    out = put(d.character, offset, out);
    const std::size_t taken = d.length - pendingSize_;
    pendingSize_ = 0;
    return taken;
}

std::size_t Utf8ToWindows1251::convert(const char *in, std::size_t size, char *out)
{
    const auto *begin = reinterpret_cast<const unsigned char *>(in);
    const auto *p = begin;
    const auto *end = begin + size;
    char *const outBegin = out;
    if (pendingSize_ > 0 && size > 0)
        p += completePending(p, size, out);

    const auto &codes = codeTable().codes;
    while (p < end) {
        // Runs of ASCII, eight bytes at a time.
        while (end - p >= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, 8);
            if (word & kHighBits)
                break;
            std::memcpy(out, &word, 8);
            p += 8;
            out += 8;
        }
        if (p == end)
            break;
        const unsigned char b = *p;
        if (b < 0x80) {
            *out++ = static_cast<char>(b);
            ++p;
            continue;
        }
        if (b >= 0xC2 && b < 0xE0 && end - p >= 2 && (p[1] & 0xC0) == 0x80) {
            if (const unsigned char code = codes[((b & 0x1Fu) << 6) | (p[1] & 0x3Fu)]) {
                *out++ = static_cast<char>(code);
                p += 2;
                continue;
            }
        } else if (b == 0xE2 && end - p >= 3 && (p[1] & 0xC0) == 0x80 && (p[2] & 0xC0) == 0x80) {
            if (const unsigned char code = codes[0x2000u | ((p[1] & 0x3Fu) << 6) | (p[2] & 0x3Fu)]) {
                *out++ = static_cast<char>(code);
                p += 3;
                continue;
            }
        }
        const std::uint64_t offset = consumed_ + std::uint64_t(p - begin);
        const Decoded d = decode(p, std::size_t(end - p));
        if (d.status == Decoded::Status::Malformed)
            throw Utf8Fault(Utf8Fault::Kind::Malformed, offset);
        if (d.status == Decoded::Status::Incomplete) {
            pendingSize_ = std::size_t(end - p);
            std::memcpy(pending_, p, pendingSize_);
            break;
        }
        out = put(d.character, offset, out);
        p += d.length;
    }
    consumed_ += size;
    return std::size_t(out - outBegin);
}

void Utf8ToWindows1251::finish() const
{
    if (pendingSize_ > 0)
        throw Utf8Fault(Utf8Fault::Kind::Malformed, consumed_ - pendingSize_);
}

} // namespace codepage
