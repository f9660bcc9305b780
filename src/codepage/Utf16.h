#pragma once

// UTF-16 files, as Windows' Notepad saves "Unicode": a byte-order mark, then
// two bytes per code unit, little-endian (or big-endian, as the mark says).
// Read into Windows-1251 as UTF-8 is: a character the code page lacks
// becomes "?" and is counted, a pair of surrogates (a character outside the
// Basic Multilingual Plane, which Windows-1251 never has) one "?".

#include "codepage/ConvertedText.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace codepage {

enum class ByteOrder { LittleEndian, BigEndian };

// The order a byte-order mark at the start of `bytes` gives, if there is one.
std::optional<ByteOrder> utf16ByteOrderMark(std::string_view bytes) noexcept;

// The offset of the first byte that does not make well-formed UTF-16 (a
// lone surrogate, half a code unit at the end), or nothing.
std::optional<std::uint64_t> firstMalformedUtf16(std::string_view bytes, ByteOrder order) noexcept;

// Well-formed UTF-16 (see firstMalformedUtf16) in the order its mark gives,
// little-endian without one; the mark is dropped.
ConvertedText windows1251FromUtf16(std::string_view bytes);

// A text as Notepad's "Unicode": the mark, then little-endian code units.
std::string utf16FromWindows1251(std::string_view text);

} // namespace codepage
