#pragma once

// A strong letter as a whole text in memory (the window's panes, the
// tests): the letter form (docs/letter-format.md) of version 2, its header
// lines stating the method, the cost and the salt, its Base64 carrying the
// content StrongWriter makes. kloverin-cli streams the same through
// LetterWriter and LetterReader.

#include "letter/LetterFormat.h"
#include "strong/DerivedKey.h"
#include "strong/StrongHeader.h"

#include <memory>
#include <string>
#include <string_view>

namespace strong {

// The values of a strong letter's header lines for `header`.
letter::StrongHeaderValues letterHeaderValues(const StrongHeader &header);
// The header those values state. Throws StrongFailure as headerFromLetterLines.
StrongHeader headerFromLetterValues(const letter::StrongHeaderValues &values);

// The strong letter of `text`, encrypted with `keyWord` (UTF-8 of the key
// text) at `cost`. Throws StrongFailure.
std::string writeStrongLetter(std::string_view text, std::string_view keyWord, const Cost &cost,
                              letter::LineEnd lineEnd);

// The same with a key already derived for `header` (off the window's
// thread), which must be a new random salt's: newHeader().
std::string writeStrongLetter(std::string_view text, std::shared_ptr<const DerivedKey> key, const StrongHeader &header,
                              letter::LineEnd lineEnd);

// The text of the strong letter in `text`. Throws letter::LetterFailure for
// damage in transit (the letter form's checks come first: a letter damaged
// on the way is told as such even where its content fails too) and
// StrongFailure for the rest.
std::string readStrongLetter(std::string_view text, std::string_view keyWord);

// A strong letter read as far as it goes without its key word: the letter
// form's checks passed, the header lines' values checked, the content
// decoded and long enough to hold a chunk. The window reads this much before it derives the key, so that
// damage in transit and a bad header are told at once.
struct StrongLetterContent {
    StrongHeader header;
    std::string content;
};

// Throws as readStrongLetter does before the key is derived.
StrongLetterContent readStrongLetterContent(std::string_view text);

// The text of `letter`'s content, with the key derived for its header.
// Throws StrongFailure.
std::string openStrongContent(const StrongLetterContent &letter, std::shared_ptr<const DerivedKey> key);

// The strong letter that carries the content of the strong file `bytes`
// (binary header and content): the same content in the letter form, with
// the header lines its binary header states, so that whatever reads a
// strong letter reads the file too. The content is carried as it is, not
// checked: that takes the key, but a content too short to hold a chunk is
// refused (CutOff) at once. Throws StrongFailure as readBinaryHeader.
std::string letterOfStrongFile(std::string_view bytes, letter::LineEnd lineEnd);

} // namespace strong
