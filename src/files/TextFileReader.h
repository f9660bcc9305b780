#pragma once

// Reads a text file whole, refusing one larger than the pane that is to
// show it. Failures are thrown as files::FileFailure with the messages the
// user sees.

#include "codepage/ConvertedText.h"
#include "codepage/TextEncoding.h"

#include <QString>

#include <cstddef>
#include <string>
#include <string_view>

namespace files {

// The most bytes a file of `encoding` can take to fill `capacity` codes: a
// larger file cannot fit.
std::size_t byteCapacity(codepage::TextEncoding encoding, std::size_t capacity);

// The file's bytes as they are; a file larger than `capacity` is refused
// before it is read.
std::string read(const QString &path, std::size_t capacity);

// A UTF-8 file, converted: a byte-order mark at the start is dropped, and
// `capacity` bounds the converted text. Malformed UTF-8 is a failure naming
// the offset of its first byte.
codepage::ConvertedText readUtf8(const QString &path, std::size_t capacity);

// A UTF-16 file (codepage/Utf16.h), the same way: in the order its mark
// gives, little-endian without one.
codepage::ConvertedText readUtf16(const QString &path, std::size_t capacity);

// The same conversions of the bytes of `path` already read.
codepage::ConvertedText fromUtf8(const QString &path, std::string_view bytes, std::size_t capacity);
codepage::ConvertedText fromUtf16(const QString &path, std::string_view bytes, std::size_t capacity);

} // namespace files
