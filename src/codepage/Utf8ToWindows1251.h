#pragma once

// UTF-8 into Windows-1251: the one decoder of the program, for the window's
// panes and files and for kloverin-cli alike, so that they agree on what is
// malformed: a byte that cannot start a sequence, a missing continuation
// byte, an overlong form, a surrogate, a value past U+10FFFF, an end inside
// a character. Each caller chooses what becomes of a malformed sequence and
// of a character Windows-1251 lacks: replaced by "?" and counted, or a
// Utf8Failure with its offset that ends the conversion.
//
// Replaced, a malformed stretch gives one "?" per maximal subpart, as Unicode
// recommends and the WHATWG decoder does: the longest start of a sequence
// that could still have become a character, or else a single byte. So the
// overlong "C0 80" is two, the surrogate "ED A0 80" three, and "E2 82" cut
// short before an "A" one.
//
// The input may come in pieces of any size: a character cut by the end of a
// piece waits for the next one, so the result, the count and the offsets do
// not depend on where the cuts fall.

#include "codepage/ConvertedText.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace codepage {

class Utf8ToWindows1251 {
public:
    enum class Policy {
        Replace, // by the replacement code, counted in replaced()
        Stop,    // with a Utf8Failure
    };
    // A byte-order mark at the very start of the input: a file's, dropped, or
    // a character like any other (one Windows-1251 lacks).
    enum class ByteOrderMark { Drop, Keep };

    // The most bytes a call can hold back for the next one.
    static constexpr std::size_t kMaxPending = 3;

    Utf8ToWindows1251(Policy malformed, Policy unmappable, ByteOrderMark mark = ByteOrderMark::Drop,
                      char replacement = '?') noexcept
        : malformed_(malformed), unmappable_(unmappable), mark_(mark), replacement_(replacement)
    {
    }

    // Converts `size` bytes and returns how many codes it wrote to `out`,
    // which must have room for size + kMaxPending. Throws Utf8Failure; the
    // converter is not to be used after that.
    std::size_t convert(const char *in, std::size_t size, char *out);

    // The input has ended: a character it cut short is malformed. Returns
    // how many codes it wrote to `out` (at most one). Throws Utf8Failure.
    std::size_t finish(char *out);

    // Malformed sequences and characters without a code replaced so far.
    std::uint64_t replaced() const noexcept { return replaced_; }

private:
    // Stores the code of `character`, which starts at input offset `offset`.
    char *put(char32_t character, std::uint64_t offset, char *out);
    // Stores the replacement for the malformed sequence at `offset`.
    char *putMalformed(std::uint64_t offset, char *out);
    // Completes the character held back by the previous call; returns how
    // many bytes of `in` it took.
    std::size_t completePending(const unsigned char *in, std::size_t size, char *&out);
    // Decodes the characters that start in [p, stop), one by one, reading up
    // to `end`; returns where it stopped. A character cut by `end` is held
    // back (and the return value is `end`).
    const unsigned char *decodeCarefully(const unsigned char *p, const unsigned char *stop,
                                         const unsigned char *end, const unsigned char *begin, char *&out);

    Policy malformed_;
    Policy unmappable_;
    ByteOrderMark mark_;
    char replacement_;
    std::uint64_t replaced_ = 0;
    std::uint64_t consumed_ = 0; // input bytes before the current call
    unsigned char pending_[kMaxPending] = {};
    std::size_t pendingSize_ = 0;
};

// A whole text, as a pane holds it: everything that cannot be stored is
// replaced, a byte-order mark at the start included unless `mark` drops it.
ConvertedText windows1251FromUtf8(std::string_view utf8, char replacement = '?',
                                  Utf8ToWindows1251::ByteOrderMark mark = Utf8ToWindows1251::ByteOrderMark::Keep);

} // namespace codepage
