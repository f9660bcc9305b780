#pragma once

// UTF-8 fed to a Utf8ToWindows1251 in pieces, as reads would bring it, and
// everything that came of it: the codes, the replacements, the fault.

#include "Utf8Fault.h"
#include "Utf8ToWindows1251.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

struct Utf8Outcome {
    std::string text;
    std::uint64_t replaced = 0;
    std::optional<codepage::Utf8Fault::Kind> fault;
    std::uint64_t offset = 0;
};

// The piece sizes are taken in turn, over and over; none (or a 0) stands for
// the whole rest of the input.
inline Utf8Outcome convertInPieces(const std::string &utf8, codepage::Utf8ToWindows1251::Unmappable unmappable,
                                   const std::vector<std::size_t> &pieces = {})
{
    codepage::Utf8ToWindows1251 converter(unmappable);
    Utf8Outcome outcome;
    try {
        std::size_t next = 0;
        for (std::size_t at = 0; at < utf8.size();) {
            const std::size_t piece = pieces.empty() ? 0 : pieces[next++ % pieces.size()];
            const std::size_t size = piece == 0 ? utf8.size() - at : std::min(piece, utf8.size() - at);
            std::string out(size + codepage::Utf8ToWindows1251::kMaxPending, '\0');
            out.resize(converter.convert(utf8.data() + at, size, out.data()));
            outcome.text += out;
            at += size;
        }
        converter.finish();
    } catch (const codepage::Utf8Fault &fault) {
        outcome.fault = fault.kind();
        outcome.offset = fault.offset();
    }
    outcome.replaced = converter.replaced();
    return outcome;
}

} // namespace testsupport
