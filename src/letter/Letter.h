#pragma once

// The letter form of cipher text for whole texts in memory (the window's
// panes): cipher bytes in ASCII lines that survive mail and messengers,
// with a checksum. LetterWriter and LetterReader do the same piece by
// piece, for streams of any size.

#include "letter/LetterFailure.h"
#include "letter/LetterFormat.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace letter {

// The letter form of `bytes`, lines ended with `lineEnd`.
std::string writeLetter(std::string_view bytes, LineEnd lineEnd);

// The bytes of the letter found in `text`. Throws LetterFailure, with
// Kind::NoBeginLine where the text holds no letter at all.
std::string readLetter(std::string_view text);

// Whether a text that begins with `start` is to be read as a letter: its
// first kLetterSearch bytes hold the mark (its words with any blanks, or a
// line break, between them; look-alike letters and a text in UTF-16
// counting too), a checksum line's words or a version line's, in a begin
// line or in one that was damaged on the way, or in what is left of a
// letter without them. Such a text is read as a letter, so that damage is
// reported instead of the text being decrypted raw into garbage; raw cipher
// text holds these words only by the merest chance.
bool startShowsLetter(std::string_view start);

// Where a text not read as a letter holds the mark all the same, starting
// at `offset` of it (past kLetterSearch): a letter further on than it is
// looked for, which raw decryption would turn into garbage.
[[noreturn]] void refuseLetterTooFar(std::uint64_t offset);

// The cipher bytes `text` carries: a letter's where its start shows one
// (startShowsLetter), otherwise the text itself, moved rather than copied
// where the caller gives it up. Throws LetterFailure as readLetter does, and
// Kind::LetterTooFar as refuseLetterTooFar.
std::string cipherBytesOf(std::string text);

// Where the damage `failure` names begins in `text` (a text of bytes, as it
// was given to readLetter or cipherBytesOf): the byte offset of its line and
// column, so that a window can show the place. Nothing where the failure
// names no column or the text ends before it.
std::optional<std::size_t> failurePlace(std::string_view text, const LetterFailure &failure);

} // namespace letter
