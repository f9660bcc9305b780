#pragma once

// One UTF-8 sequence, decoded by the rules every reader of UTF-8 in both
// programs keeps to, so that they agree on what is malformed: a byte that
// cannot start a sequence, a missing continuation byte, an overlong form, a
// surrogate, a value past U+10FFFF.

#include <cstddef>

namespace codepage {

// What a lead byte announces: the sequence's length (0: it cannot start
// one) and the range of its second byte, which rules out overlong forms,
// surrogates and values past U+10FFFF.
struct Utf8Lead {
    unsigned char length;
    unsigned char low;
    unsigned char high;
};

constexpr Utf8Lead utf8Lead(unsigned char b) noexcept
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

// A malformed sequence's length is that of its maximal subpart: the bytes
// before the first that no character could continue with, at least one.
struct Utf8Sequence {
    enum class Status { Character, Incomplete, Malformed } status;
    std::size_t length;
    char32_t character;
};

// The sequence at `p`, of which `available` bytes (at least one) can be read.
constexpr Utf8Sequence decodeUtf8Sequence(const unsigned char *p, std::size_t available) noexcept
{
    const Utf8Lead l = utf8Lead(p[0]);
    if (l.length == 0)
        return {Utf8Sequence::Status::Malformed, 1, 0};
    char32_t value = l.length == 1 ? p[0] : p[0] & (0x7F >> l.length);
    for (std::size_t i = 1; i < l.length; ++i) {
        if (i >= available)
            return {Utf8Sequence::Status::Incomplete, i, 0};
        const unsigned char low = i == 1 ? l.low : 0x80;
        const unsigned char high = i == 1 ? l.high : 0xBF;
        if (p[i] < low || p[i] > high)
            return {Utf8Sequence::Status::Malformed, i, 0};
        value = (value << 6) | (p[i] & 0x3F);
    }
    return {Utf8Sequence::Status::Character, l.length, value};
}

} // namespace codepage
