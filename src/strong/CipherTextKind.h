#pragma once

// Which kind of cipher text a text holds, told from its first bytes by one
// rule, so that the window (a pane's text, a file opened) and kloverin-cli
// (a file or a stream, of which it holds only the start) never read the
// same bytes in two ways. In this order:
//
// - a strong letter: the text is read as a letter (letter::startShowsLetter:
//   its mark, checksum line or version line within the first
//   letter::kLetterSearch bytes) and its version line says strong;
// - a strong file: it begins with strong::kMagic and a control code
//   (startsStrongFile), so that a text beginning with the word itself is
//   none, and its content, random bytes, is read as it is wherever it looks
//   like a key-word letter by chance;
// - a letter of the key-word cipher: read as a letter, as above;
// - raw cipher bytes of the key-word cipher: all else.

#include <string_view>

namespace strong {

enum class CipherTextKind { Raw, Letter, StrongLetter, StrongFile };

// The kind of a text that begins with `start`: its first
// letter::kLetterSearch bytes at least, or all of it where it is shorter.
// The rest of a longer text (the window's whole text) counts only where a
// letter's header runs on past them.
CipherTextKind cipherTextKind(std::string_view start);

// Whether `text` holds a letter whose version line says it is strong (a
// damaged letter too, as far as its version line is whole), wherever the
// letter begins. Reads no more than the letter's header.
bool versionLineSaysStrong(std::string_view text);

} // namespace strong
