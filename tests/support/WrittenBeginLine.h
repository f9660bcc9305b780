#pragma once

// Whether a text holds a letter's begin line as a writer writes it, on a
// line of its own but for blanks and a quoting prefix, written apart from
// the reader: the tests and the fuzz target hold the reader to finding such
// a line (it finds more: runs of blanks, dashes, wrapped lines). A text cut
// short counts its end as a line break.

#include "letter/LetterFormat.h"
#include "letter/LineCharacters.h"

#include <string_view>

namespace testsupport {

inline bool holdsWrittenBeginLine(std::string_view text) noexcept
{
    using letter::kBeginLine;
    for (std::size_t at = text.find(kBeginLine); at != std::string_view::npos; at = text.find(kBeginLine, at + 1)) {
        std::size_t before = at;
        while (before > 0 && letter::isQuotingPrefix(text[before - 1]))
            --before;
        std::size_t after = at + kBeginLine.size();
        while (after < text.size() && letter::isBlank(text[after]))
            ++after;
        if ((before == 0 || letter::isLineBreak(text[before - 1])) &&
            (after == text.size() || letter::isLineBreak(text[after])))
            return true;
    }
    return false;
}

} // namespace testsupport
