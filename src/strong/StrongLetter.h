#pragma once

// A strong letter as a whole text in memory (the window's panes, the
// tests): the letter form (docs/letter-format.md) of version 2, its header
// lines stating the method, the cost and the salt, its Base64 carrying the
// content StrongWriter makes. kloverin-cli streams the same through
// LetterWriter and LetterReader.

#include "letter/LetterFormat.h"
#include "strong/StrongHeader.h"

#include <array>
#include <string>
#include <string_view>

namespace strong {

using LetterHeaderValues = std::array<std::string, letter::kStrongHeaderNames.size()>;

// The values of a strong letter's header lines for `header`.
LetterHeaderValues letterHeaderValues(const StrongHeader &header);
// The header those values state. Throws StrongFailure as headerFromLetterLines.
StrongHeader headerFromLetterValues(const LetterHeaderValues &values);

// The strong letter of `text`, encrypted with `keyWord` (UTF-8 of the key
// text) at `cost`. Throws StrongFailure.
std::string writeStrongLetter(std::string_view text, std::string_view keyWord, const Cost &cost,
                              letter::LineEnd lineEnd);

// Whether `text` holds a letter whose version line says it is strong (a
// damaged one too, as far as its version line is whole). Reads no more
// than the header.
bool holdsStrongLetter(std::string_view text);

// The text of the strong letter in `text`. Throws letter::LetterFailure for
// damage in transit (the letter form's checks come first: a letter damaged
// on the way is told as such even where its content fails too) and
// StrongFailure for the rest.
std::string readStrongLetter(std::string_view text, std::string_view keyWord);

} // namespace strong
