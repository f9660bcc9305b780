#pragma once

// Reads a text file whole, refusing one larger than the pane that is to
// show it. Failures are thrown as CommandFailure with the messages the user
// sees.

#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace files {

// The file's bytes as they are; a file larger than `capacity` is refused
// before it is read.
std::string read(const QString &path, std::size_t capacity);

struct ConvertedText {
    std::string text;          // Windows-1251
    std::uint64_t replaced = 0; // characters Windows-1251 lacks, each now "?"
    // Where in the file the text's first code 0 is, which no pane can hold.
    std::optional<std::uint64_t> codeZeroOffset;
};

// A UTF-8 file, converted: a byte-order mark at the start is dropped, and
// `capacity` bounds the converted text. Malformed UTF-8 is a failure naming
// the offset of its first byte.
ConvertedText readUtf8(const QString &path, std::size_t capacity);

// A UTF-16 file (codepage/Utf16.h), the same way: in the order its mark
// gives, little-endian without one.
ConvertedText readUtf16(const QString &path, std::size_t capacity);

// The same conversions of the bytes of `path` already read.
ConvertedText fromUtf8(const QString &path, std::string_view bytes, std::size_t capacity);
ConvertedText fromUtf16(const QString &path, std::string_view bytes, std::size_t capacity);

} // namespace files
