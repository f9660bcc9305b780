// UTF-8 into Windows-1251 on any bytes, with any policy: cut into pieces at
// random it gives what it gives for the whole input at once, and both agree
// with a reference decoder read from the standard's table: the same codes,
// the same count of replacements, or the same fault at the same offset.

#include "codepage/Utf8Failure.h"
#include "codepage/Utf8ToWindows1251.h"
#include "codepage/Windows1251.h"
#include "FuzzCheck.h"
#include "support/Utf8Pieces.h"
#include "Utf8Reference.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using codepage::Utf8Failure;
using codepage::Utf8ToWindows1251;
using Policy = Utf8ToWindows1251::Policy;
using ByteOrderMark = Utf8ToWindows1251::ByteOrderMark;

using Outcome = testsupport::Utf8Outcome;
using Policies = testsupport::Utf8Policies;

// The same result: the same fault at the same offset, or, without one, the
// same codes and count of replacements.
bool same(const Outcome &a, const Outcome &b)
{
    if (a.fault || b.fault)
        return a.fault == b.fault && a.offset == b.offset;
    return a.text == b.text && a.replaced == b.replaced;
}

// The code page backwards, from its forward table only.
const std::map<char32_t, char> &codesOfCharacters()
{
    static const auto codes = [] {
        std::map<char32_t, char> table;
        for (unsigned code = 0; code < 256; ++code)
            table[codepage::toUnicode(static_cast<unsigned char>(code))] = static_cast<char>(code);
        return table;
    }();
    return codes;
}

Outcome reference(std::string_view utf8, Policies policies)
{
    Outcome outcome;
    std::size_t at = 0;
    if (policies.mark == ByteOrderMark::Drop && utf8.starts_with("\xEF\xBB\xBF"))
        at = 3;
    while (at < utf8.size()) {
        const fuzzreference::Piece piece = fuzzreference::next(utf8.substr(at));
        const auto code = codesOfCharacters().find(piece.character);
        if (!piece.malformed && code != codesOfCharacters().end()) {
            outcome.text.push_back(code->second);
        } else {
            const Policy policy = piece.malformed ? policies.malformed : policies.unmappable;
            if (policy == Policy::Stop) {
                outcome.fault = piece.malformed ? Utf8Failure::Kind::Malformed : Utf8Failure::Kind::NoCode;
                outcome.offset = at;
                return outcome;
            }
            outcome.text.push_back('?');
            ++outcome.replaced;
        }
        at += piece.length;
    }
    return outcome;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider provider(data, size);
    const auto flags = provider.ConsumeIntegral<std::uint8_t>();
    const Policies policies{(flags & 1) ? Policy::Stop : Policy::Replace, (flags & 2) ? Policy::Stop : Policy::Replace,
                            (flags & 4) ? ByteOrderMark::Keep : ByteOrderMark::Drop};
    // Up to a few piece sizes, some beyond the block decoder's 64 bytes.
    std::vector<std::size_t> pieces(provider.ConsumeIntegralInRange<std::size_t>(1, 4));
    for (std::size_t &piece : pieces)
        piece = provider.ConsumeIntegralInRange<std::size_t>(1, 150);
    const std::string utf8 = provider.ConsumeRemainingBytesAsString();

    const Outcome expected = reference(utf8, policies);
    require(same(testsupport::convertInPieces(utf8, policies), expected));
    require(same(testsupport::convertInPieces(utf8, policies, pieces), expected));

    // The whole-text form, as the window's panes read their text.
    const auto pane = codepage::windows1251FromUtf8(utf8);
    const Outcome paneExpected = reference(utf8, testsupport::kPaneText);
    require(pane.text == paneExpected.text && pane.replaced == paneExpected.replaced);
    return 0;
}
