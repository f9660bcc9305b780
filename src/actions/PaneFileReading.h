#pragma once

// A file as the left pane takes it, with the encoding of the file type the
// user chose. Windows-1251 is read otherwise only where the bytes leave no
// doubt (codepage/EncodingEvidence.h): UTF-16 with its mark as UTF-16, and a
// file that looks like Russian UTF-8 as UTF-8 only where `utf8Confirmed()`
// says so, since the bytes as they are may still be a cipher text. A strong
// file (binary, strong/StrongHeader.h) comes as its strong letter, whatever
// the file type; one whose header cannot be read is a failure. A text
// larger than `capacity` is refused, but a letter (strong or not) is taken
// up to the size of the strong letter of a text of `capacity`: what the
// window writes of a full pane it opens again. The wait cursor shows while
// the file is read, not while the question is asked.

#include "codepage/ConvertedText.h"
#include "codepage/TextEncoding.h"

#include <QString>

#include <cstddef>
#include <functional>

namespace actions {

codepage::ConvertedText readForPane(const QString &path, codepage::TextEncoding encoding, std::size_t capacity,
                                    const std::function<bool()> &utf8Confirmed);

} // namespace actions
