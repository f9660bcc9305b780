#pragma once

// Whether bytes of unknown encoding are a text written in UTF-8: what a
// strong letter's content is taken for (strong/ContentKind.h). Only
// well-formed UTF-8 with a character beyond ASCII counts: ASCII alone reads
// the same in either encoding, and a Windows-1251 text with Russian words
// is never well-formed UTF-8, since each of the letters А..я (C0..FF) is a
// byte that must be followed by a continuation byte (80..BF), which no
// letter А..я is.

#include <cstddef>
#include <string_view>

namespace codepage {

// Where `bytes` end. A piece of a longer text may end inside a character,
// which the next piece completes.
enum class Utf8End { Whole, Piece };

// Whether `bytes` are well-formed UTF-8 (as Utf8Sequence.h decodes it) and
// hold a byte from 80 on.
bool isUtf8Text(std::string_view bytes, Utf8End end = Utf8End::Whole) noexcept;

// How many of `bytes`, a piece of a longer text, come before a character
// that the piece's end cuts short (all of them where none is cut).
std::size_t uncutLength(std::string_view bytes) noexcept;

} // namespace codepage
