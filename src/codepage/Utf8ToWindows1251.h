#pragma once

// UTF-8 into Windows-1251 piece by piece, for input read in chunks of any
// size: a character cut by the end of a chunk waits for the next one, so the
// result and the offsets in faults do not depend on where the cuts fall.
// A byte-order mark at the very start is dropped. Malformed UTF-8 is always
// a fault; a character Windows-1251 lacks is either replaced and counted or
// a fault, as the caller chooses.

#include <cstddef>
#include <cstdint>

namespace codepage {

class Utf8ToWindows1251 {
public:
    enum class Unmappable { Replace, Refuse };

    // The most bytes a call can hold back for the next one.
    static constexpr std::size_t kMaxPending = 3;

    explicit Utf8ToWindows1251(Unmappable unmappable, char replacement = '?') noexcept
        : unmappable_(unmappable), replacement_(replacement)
    {
    }

    // Converts `size` bytes and returns how many codes it wrote to `out`,
    // which must have room for size + kMaxPending. Throws Utf8Fault; the
    // converter is not to be used after that.
    std::size_t convert(const char *in, std::size_t size, char *out);

    // The input has ended. Throws Utf8Fault when it ended inside a character.
    void finish() const;

    // Characters replaced so far (with Unmappable::Replace).
    std::uint64_t replaced() const noexcept { return replaced_; }

private:
    // Stores the code of `character`, which starts at input offset `offset`.
    char *put(char32_t character, std::uint64_t offset, char *out);
    // Completes the character held back by the previous call; returns how
    // many bytes of `in` it took.
    std::size_t completePending(const unsigned char *in, std::size_t size, char *&out);
    // Decodes the characters that start in [p, stop), one by one, reading up
    // to `end`; returns where it stopped. A character cut by `end` is held
    // back (and the return value is `end`).
    const unsigned char *decodeCarefully(const unsigned char *p, const unsigned char *stop,
                                         const unsigned char *end, const unsigned char *begin, char *&out);

    Unmappable unmappable_;
    char replacement_;
    std::uint64_t replaced_ = 0;
    std::uint64_t consumed_ = 0; // input bytes before the current call
    unsigned char pending_[kMaxPending] = {};
    std::size_t pendingSize_ = 0;
};

} // namespace codepage
