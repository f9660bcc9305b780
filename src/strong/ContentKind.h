#pragma once

// What the text of a strong letter or file is, once decrypted. The content
// states no encoding: the window's letters carry Windows-1251, as every text
// of the program, while kloverin-cli's `encrypt --strong` carries a file's
// bytes as they are, UTF-8 from most editors, or any file at all (a photo,
// an archive). So the reader tells them apart by the bytes, by one rule for
// both programs (docs/letter-format.md): a code 0 makes it bytes, no text;
// well-formed UTF-8 with a character beyond ASCII makes it UTF-8
// (codepage/Utf8Text.h says why no Russian text in Windows-1251 is taken
// for it); anything else is Windows-1251.

#include <string_view>

namespace strong {

enum class ContentKind { Windows1251Text, Utf8Text, Bytes };

ContentKind contentKind(std::string_view text) noexcept;

} // namespace strong
