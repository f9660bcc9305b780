#pragma once

// UTF-8 fed to a Utf8ToWindows1251 in pieces, as reads would bring it, and
// everything that came of it: the codes, the replacements, the fault.

#include "codepage/Utf8Failure.h"
#include "codepage/Utf8ToWindows1251.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

struct Utf8Outcome {
    std::string text;
    std::uint64_t replaced = 0;
    std::optional<codepage::Utf8Failure::Kind> fault;
    std::uint64_t offset = 0;
};

// What the converter does with malformed input, with characters without a
// code and with a byte-order mark at the start: a pane's text replaces all
// three (as windows1251FromUtf8), the window's files stop at malformed input,
// kloverin-cli stops at either.
struct Utf8Policies {
    using Policy = codepage::Utf8ToWindows1251::Policy;
    using ByteOrderMark = codepage::Utf8ToWindows1251::ByteOrderMark;
    Policy malformed;
    Policy unmappable;
    ByteOrderMark mark = ByteOrderMark::Drop;
};
constexpr Utf8Policies kPaneText{Utf8Policies::Policy::Replace, Utf8Policies::Policy::Replace,
                                 Utf8Policies::ByteOrderMark::Keep};
constexpr Utf8Policies kReplaceUnmappable{Utf8Policies::Policy::Stop, Utf8Policies::Policy::Replace};
constexpr Utf8Policies kStopBoth{Utf8Policies::Policy::Stop, Utf8Policies::Policy::Stop};

// The piece sizes are taken in turn, over and over; none (or a 0) stands for
// the whole rest of the input.
inline Utf8Outcome convertInPieces(const std::string &utf8, Utf8Policies policies,
                                   const std::vector<std::size_t> &pieces = {})
{
    codepage::Utf8ToWindows1251 converter(policies.malformed, policies.unmappable, policies.mark);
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
        std::string last(1, '\0');
        last.resize(converter.finish(last.data()));
        outcome.text += last;
    } catch (const codepage::Utf8Failure &fault) {
        outcome.fault = fault.kind();
        outcome.offset = fault.offset();
    }
    outcome.replaced = converter.replaced();
    return outcome;
}

} // namespace testsupport
