/*
 * Folds a text, handed over in pieces, to one char for each of its characters. fold() holds the
 * first three bytes until decideForm() can tell a text of bytes from UTF-16, and then runs them
 * through fold() again. After that, ASCII in a text of bytes passes straight through, and the rest
 * goes by way of held_ to foldHeld(), which writes a character once it is whole. What one piece
 * leaves in held_ carries over to the next, so pieces must come in order, with finish() last, and
 * each text needs an object of its own.
 */
#include "letter/CharacterFolder.h"

#include <algorithm>
#include <array>
#include <utility>

namespace letter {

namespace {

// `from` is a Unicode code point in the first two tables and a Windows-1251 byte in the third, so
// each table must be searched with its own kind of value.
struct Fold {
    std::uint32_t from;
    char to;
};

// Blanks and dashes by their Unicode code points: what word processors,
// HTML mail and autocorrection put for a space and a hyphen.
constexpr std::array<Fold, 10> kChannelFolds = {{
    {0x00A0, ' '}, // no-break space
    {0x2007, ' '}, // figure space
    {0x202F, ' '}, // narrow no-break space
    {0x2010, '-'}, // hyphen
    {0x2011, '-'}, // non-breaking hyphen
    {0x2012, '-'}, // figure dash
    {0x2013, '-'}, // en dash
    {0x2014, '-'}, // em dash
    {0x2015, '-'}, // horizontal bar
    {0x2212, '-'}, // minus sign
}};

// Cyrillic capitals that look like the Latin ones of the mark, and the
// lower-case ones a letter's words hold.
constexpr std::array<Fold, 14> kLookAlikes = {{
    {0x0410, 'A'}, {0x0412, 'B'}, {0x0415, 'E'}, {0x041A, 'K'}, {0x041C, 'M'}, {0x041D, 'H'}, {0x041E, 'O'},
    {0x0420, 'P'}, {0x0421, 'C'}, {0x0422, 'T'}, {0x0425, 'X'}, {0x0406, 'I'}, {0x0435, 'e'}, {0x043E, 'o'},
}};

// Windows-1251 codes of the characters above.
constexpr std::array<Fold, 3> kWindows1251Channel = {{{0xA0, ' '}, {0x96, '-'}, {0x97, '-'}}};
constexpr std::uint32_t kWindows1251CapitalA = 0xC0; // А..Я are 0xC0..0xDF, а..я 0xE0..0xFF
constexpr std::uint32_t kUnicodeCapitalA = 0x0410;
constexpr std::uint32_t kWindows1251UkrainianI = 0xB2;
constexpr std::uint32_t kUnicodeUkrainianI = 0x0406;

template <std::size_t N>
const Fold *find(const std::array<Fold, N> &folds, std::uint32_t character) noexcept
{
    const auto it = std::find_if(folds.begin(), folds.end(), [character](const Fold &f) { return f.from == character; });
    return it == folds.end() ? nullptr : &*it;
}

bool isContinuation(unsigned char byte) noexcept
{
    return (byte & 0xC0) == 0x80;
}

// The length of the UTF-8 sequence this byte starts, 0 where it starts none.
std::size_t sequenceLength(unsigned char byte) noexcept
{
    // 0xC0 and 0xC1 could only start overlong forms, and bytes from 0xF5 up would pass U+10FFFF,
    // so they count as no start and are read as Windows-1251.
    return byte >= 0xC2 && byte <= 0xDF ? 2 : byte >= 0xE0 && byte <= 0xEF ? 3 : byte >= 0xF0 && byte <= 0xF4 ? 4 : 0;
}

std::uint32_t decodedSequence(const unsigned char *bytes, std::size_t length) noexcept
{
    // The shift leaves the payload bits of the first byte: 0x1F for two bytes, 0x0F for three,
    // 0x07 for four. E2 80 94 gives 0x2, then 0x80, then 0x2014, the em dash.
    std::uint32_t character = bytes[0] & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i)
        character = character << 6 | (bytes[i] & 0x3F);
    return character;
}

} // namespace

char CharacterFolder::folded(std::uint32_t character) const noexcept
{
    if (character < 0x80)
        return static_cast<char>(character);
    if (const Fold *fold = find(kChannelFolds, character))
        return fold->to;
    if (lookAlikes_ == LookAlikes::Folded)
        if (const Fold *fold = find(kLookAlikes, character))
            return fold->to;
    return kOther;
}

char CharacterFolder::foldedWindows1251(unsigned char byte) const noexcept
{
    if (const Fold *fold = find(kWindows1251Channel, byte))
        return fold->to;
    // The Cyrillic letters run in the same order in both codes, so an offset is enough: 0xCE
    // becomes 0x041E, which folded() turns into 'O' or kOther depending on lookAlikes_.
    if (byte >= kWindows1251CapitalA)
        return folded(byte - kWindows1251CapitalA + kUnicodeCapitalA);
    return byte == kWindows1251UkrainianI ? folded(kUnicodeUkrainianI) : kOther;
}

bool CharacterFolder::foldsToItself(const char *in, std::size_t size) const noexcept
{
    // A held byte has to be written or completed before anything that follows it, so even plain
    // ASCII must go through fold() while one is waiting.
    return form_ == Form::Bytes && heldCount_ == 0
        && std::all_of(in, in + size, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Settles form_ from the held bytes: three of them from fold(), or fewer when finish() meets a
// shorter text. A byte-order mark is dropped; without one, a zero in just one of the first two
// bytes shows UTF-16 and its byte order, as 2D 00 does for a little-endian '-'.
std::size_t CharacterFolder::decideForm(char *out) noexcept
{
    const unsigned char *b = held_;
    std::size_t skipped = 0;
    if (heldCount_ >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) {
        form_ = Form::Bytes;
        skipped = 3;
    } else if (heldCount_ >= 2 && b[0] == 0xFF && b[1] == 0xFE) {
        form_ = Form::Utf16Le;
        skipped = 2;
    } else if (heldCount_ >= 2 && b[0] == 0xFE && b[1] == 0xFF) {
        form_ = Form::Utf16Be;
        skipped = 2;
    } else if (heldCount_ >= 2 && b[0] != 0 && b[1] == 0) {
        form_ = Form::Utf16Le;
    } else if (heldCount_ >= 2 && b[0] == 0 && b[1] != 0) {
        form_ = Form::Utf16Be;
    } else {
        form_ = Form::Bytes;
    }
    // fold() fills held_ while it reads its input, so the bytes are copied out and the count
    // cleared first. form_ is set by now, so this call does not come back here.
    unsigned char rest[4];
    const std::size_t restCount = heldCount_ - skipped;
    std::copy(held_ + skipped, held_ + heldCount_, rest);
    heldCount_ = 0;
    return fold(reinterpret_cast<const char *>(rest), restCount, out);
}

// Writes the characters that are complete in held_ and keeps an unfinished one, unless `ended`
// says that no more bytes will come. Each round uses at least one byte or leaves the loop.
std::size_t CharacterFolder::foldHeld(char *out, bool ended) noexcept
{
    std::size_t written = 0;
    while (heldCount_ > 0) {
        std::size_t used = 0;
        if (form_ == Form::Utf16Le || form_ == Form::Utf16Be) {
            if (heldCount_ < 2 && !ended)
                break;
            // Half a unit at the end of the text becomes U+FFFD, which is in no table and so folds
            // to kOther.
            const std::uint32_t unit = heldCount_ < 2 ? 0xFFFD
                : form_ == Form::Utf16Le ? std::uint32_t{held_[0]} | std::uint32_t{held_[1]} << 8
                                         : std::uint32_t{held_[0]} << 8 | held_[1];
            out[written++] = folded(unit);
            used = std::min<std::size_t>(2, heldCount_);
        } else if (held_[0] < 0x80) {
            out[written++] = static_cast<char>(held_[0]); // after a sequence that broke off
            used = 1;
        } else if (const std::size_t length = sequenceLength(held_[0]); length == 0) {
            out[written++] = foldedWindows1251(held_[0]);
            used = 1;
        } else {
            std::size_t continuing = 1;
            while (continuing < heldCount_ && continuing < length && isContinuation(held_[continuing]))
                ++continuing;
            if (continuing == length) {
                out[written++] = folded(decodedSequence(held_, length));
                used = length;
            } else if (continuing == heldCount_ && !ended) {
                break; // the piece cut the sequence
            } else {
                // Gives up the first byte alone and tries the others again, as they may start
                // characters of their own. With D2 2D, D2 asks for a continuation that 2D is not,
                // so D2 is read as Windows-1251 and 2D then comes out as '-'.
                out[written++] = foldedWindows1251(held_[0]); // not UTF-8 after all
                used = 1;
            }
        }
        std::copy(held_ + used, held_ + heldCount_, held_);
        heldCount_ -= used;
    }
    return written;
}

std::size_t CharacterFolder::fold(const char *in, std::size_t size, char *out) noexcept
{
    std::size_t written = 0;
    for (std::size_t i = 0; i < size; ++i) {
        const auto byte = static_cast<unsigned char>(in[i]);
        if (form_ == Form::Bytes && heldCount_ == 0 && byte < 0x80) {
            out[written++] = static_cast<char>(byte);
            continue;
        }
        // foldHeld() runs after each byte once the form is known and leaves at most three, the
        // start of a four-byte sequence, so this one is at most the fourth and fits held_.
        held_[heldCount_++] = byte;
        if (form_ == Form::Unknown) {
            // Three bytes are enough for the longest mark, the UTF-8 one.
            if (heldCount_ == 3)
                written += decideForm(out + written);
            continue;
        }
        written += foldHeld(out + written, false);
    }
    return written;
}

// Must split a text as foldHeld() does, a broken or cut sequence counting as one byte, or
// failurePlace() would turn a column into the wrong offset.
std::size_t CharacterFolder::characterSize(std::string_view rest) noexcept
{
    if (rest.empty())
        return 0;
    const std::size_t length = sequenceLength(static_cast<unsigned char>(rest[0]));
    if (length == 0 || rest.size() < length)
        return 1;
    for (std::size_t i = 1; i < length; ++i)
        if (!isContinuation(static_cast<unsigned char>(rest[i])))
            return 1;
    return length;
}

std::size_t CharacterFolder::finish(char *out) noexcept
{
    // A text of fewer than three bytes is still undecided here; an empty one writes nothing.
    const std::size_t written = form_ == Form::Unknown ? decideForm(out) : 0;
    return written + foldHeld(out + written, true);
}

} // namespace letter
