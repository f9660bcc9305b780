#pragma once

// Reads a text file whole, refusing one larger than the pane that is to
// show it. Failures are thrown as CommandFailure with the messages the user
// sees.

#include "codepage/ConvertedText.h"
#include "codepage/TextEncoding.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace files {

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

// A file as a pane takes it, with the encoding of the file type the user
// chose. Windows-1251 is read otherwise only where the bytes leave no doubt
// (codepage/EncodingEvidence.h): UTF-16 with its mark as UTF-16, and a file
// that looks like Russian UTF-8 as UTF-8 only where `utf8Confirmed()` says
// so, since the bytes as they are may still be a cipher text. A strong file
// (binary, strong/StrongHeader.h) comes as its strong letter, whatever the
// file type; one whose header cannot be read is a failure. The wait
// cursor shows while the file is read, not while the question is asked.
codepage::ConvertedText readForPane(const QString &path, codepage::TextEncoding encoding, std::size_t capacity,
                                    const std::function<bool()> &utf8Confirmed);

} // namespace files
