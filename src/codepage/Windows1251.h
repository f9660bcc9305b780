#pragma once

// The Windows-1251 code page as data, and its 8-bit texts into UTF-8 (the
// other way is Utf8ToWindows1251's). The mapping is one-to-one for all 256 codes: 0x98, which the code
// page leaves without a letter, stands for the control character U+0098, so a
// cipher result holding it survives a trip through Unicode text.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace codepage {

char32_t toUnicode(unsigned char code) noexcept;

// The code of a character, or nothing when Windows-1251 has none for it.
std::optional<unsigned char> fromUnicode(char32_t character) noexcept;

// The table fromUnicode looks in, for loops over many characters: the code
// of every character U+0000..U+FFFF, 0 where Windows-1251 has none and for
// U+0000 (whose code 0 the caller tells apart).
const unsigned char *codesOfBasicPlane() noexcept;

// Every byte becomes its character; the result is valid UTF-8.
std::string utf8FromWindows1251(std::string_view text);

// The same into `out`, which must have room for 3 * size bytes; returns how
// many it wrote. Each code stands alone, so a text may be converted in pieces.
std::size_t utf8FromWindows1251(const char *text, std::size_t size, char *out) noexcept;

} // namespace codepage
