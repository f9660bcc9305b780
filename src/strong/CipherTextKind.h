#pragma once

// Which kind of cipher text a text holds, by one rule, so that the window
// (a pane's text, a file opened) and kloverin-cli (a file or a stream)
// never read the same bytes in two ways. In this order:
//
// - a strong file: it begins with strong::kMagic and a control code
//   (startsStrongFile), which no text has there, whatever follows: a text
//   beginning with the word itself is none, and the file's content, random
//   bytes, is read as it is wherever it looks like a letter by chance or
//   holds one;
// - raw cipher bytes of the key-word cipher: the text is not read as a
//   letter (letter::startShowsLetter: no mark, checksum line or version
//   line within its first letter::kLetterSearch bytes);
// - a strong letter: the letter's version line says strong, wherever the
//   letter's begin line lies (a reply may quote a page before it);
// - a letter of the key-word cipher: all else.
//
// The window gives cipherTextKind its whole text. kloverin-cli holds only
// the first letter::kLetterSearch bytes of its input when it asks; where
// the answer is a letter whose version line lies further on, it reads on
// with a letter::LetterReader that takes both versions, whose strong() is
// what versionLineSaysStrong reads: the same line decides.

#include <string_view>

namespace strong {

enum class CipherTextKind { Raw, Letter, StrongLetter, StrongFile };

// The kind of `text`: the whole of it, or its first letter::kLetterSearch
// bytes at least (a start), which decide all but a letter's version line.
CipherTextKind cipherTextKind(std::string_view text);

// Whether `text` holds a letter whose version line says it is strong (a
// damaged letter too, as far as its version line is whole), wherever the
// letter begins. Reads no more than the letter's header.
bool versionLineSaysStrong(std::string_view text);

} // namespace strong
