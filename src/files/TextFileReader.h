#pragma once

// Reads a text file whole, refusing one larger than the pane that is to
// show it. Failures are thrown as CommandFailure with the messages the user
// sees.

#include <QString>

#include <cstddef>
#include <cstdint>
#include <string>

namespace files {

// The file's bytes as they are; a file larger than `capacity` is refused
// before it is read.
std::string read(const QString &path, std::size_t capacity);

struct ConvertedText {
    std::string text;          // Windows-1251
    std::uint64_t replaced = 0; // characters Windows-1251 lacks, each now "?"
};

// A UTF-8 file, converted as it is read: a byte-order mark at the start is
// dropped, and `capacity` bounds the converted text. Malformed UTF-8 is a
// failure naming the offset of its first byte.
ConvertedText readUtf8(const QString &path, std::size_t capacity);

} // namespace files
