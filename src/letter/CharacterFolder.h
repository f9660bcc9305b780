#pragma once

// What the channels a letter travels through put in place of its ASCII
// characters, folded back, piece by piece: a letter saved as UTF-8 with a
// byte-order mark or as UTF-16 (little- or big-endian, with or without its
// mark), no-break spaces for spaces, typographic dashes for hyphens, in
// UTF-8 or in Windows-1251. A letter is ASCII, so whichever of these a text
// is in shows at its first bytes, and the folded text is judged by the
// letter's rules as it stands; the checksum still vouches for every byte.
//
// One folded character stands for one character of the text (a UTF-8
// sequence or a UTF-16 unit), so that lines and columns count what the
// user sees. A character outside ASCII that is none of the above becomes
// kOther, which no line of a letter holds.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace letter {

class CharacterFolder {
public:
    // Look-alike letters (a Cyrillic «О» for the Latin O) are folded too
    // where a text is only searched for a letter's mark; a reader keeps
    // them as kOther, damage to be shown where it stands.
    enum class LookAlikes { Kept, Folded };

    explicit CharacterFolder(LookAlikes lookAlikes = LookAlikes::Kept) noexcept : lookAlikes_(lookAlikes) {}

    static constexpr char kOther = '\x80';
    // fold() writes at most this many characters more than it is given bytes.
    static constexpr std::size_t kHeld = 3;

    // Whether `size` bytes at `in` fold to themselves (plain ASCII of a
    // text whose form is known), so that a caller can take them as they are.
    bool foldsToItself(const char *in, std::size_t size) const noexcept;

    // Folds `size` bytes at `in` into `out`, which has room for size + kHeld;
    // returns the number of characters written. Bytes of a character that
    // the piece cuts are held for the next piece.
    std::size_t fold(const char *in, std::size_t size, char *out) noexcept;

    // Whether the text has shown itself to be UTF-16 (by its first bytes).
    bool readsUtf16() const noexcept { return form_ == Form::Utf16Le || form_ == Form::Utf16Be; }

    // The text has ended: writes what was held to `out` (room for kHeld).
    std::size_t finish(char *out) noexcept;

    // How many bytes of a text of bytes (not UTF-16) the character at the
    // start of `rest` takes, as fold() counts it: a whole UTF-8 sequence,
    // otherwise one byte. 0 for an empty `rest`.
    static std::size_t characterSize(std::string_view rest) noexcept;

private:
    enum class Form { Unknown, Bytes, Utf16Le, Utf16Be };

    std::size_t decideForm(char *out) noexcept;
    std::size_t foldHeld(char *out, bool ended) noexcept;
    char folded(std::uint32_t character) const noexcept;
    char foldedWindows1251(unsigned char byte) const noexcept;

    LookAlikes lookAlikes_;
    Form form_ = Form::Unknown;
    unsigned char held_[4] = {};
    std::size_t heldCount_ = 0;
};

} // namespace letter
