/*
 * Judges an encoding by trying to decode the bytes rather than by guessing from byte frequencies.
 * A code 0 picks the branch: with one, the only candidate is UTF-16, without one, only UTF-8.
 * Whatever fails its branch's test gives None; the other test is not tried.
 */
#include "codepage/EncodingEvidence.h"

#include "codepage/CodeZero.h"
#include "codepage/Utf16.h"
#include "codepage/Utf8Failure.h"
#include "codepage/Utf8ToWindows1251.h"

#include <string>

namespace codepage {
namespace {

bool looksLikeUtf16(std::string_view bytes)
{
    const auto order = utf16ByteOrderMark(bytes);
    return order && !firstMalformedUtf16(bytes, *order);
}

// Windows-1251's letters of the Russian alphabet: А..я, Ё and ё.
bool isRussianLetter(unsigned char code)
{
    return code >= 0xC0 || code == 0xA8 || code == 0xB8;
}

bool looksLikeRussianUtf8(std::string_view bytes)
{
    // The one decoder of the program decides what is well-formed.
    Utf8ToWindows1251 decoder(Utf8ToWindows1251::Policy::Stop, Utf8ToWindows1251::Policy::Replace,
                              Utf8ToWindows1251::ByteOrderMark::Drop);
    std::string codes(bytes.size() + Utf8ToWindows1251::kMaxPending, '\0');
    std::size_t size = 0;
    try {
        size = decoder.convert(bytes.data(), bytes.size(), codes.data());
        size += decoder.finish(codes.data() + size);
    } catch (const Utf8Failure &) {
        // The decoder stops at malformed input by throwing, so a single bad sequence rules UTF-8
        // out.
        return false;
    }
    std::size_t letters = 0;
    // Replaced characters can no longer be told apart in the codes, so they are counted against
    // the text from the start.
    std::size_t otherNonAscii = decoder.replaced();
    for (std::size_t i = 0; i < size; ++i) {
        const auto code = static_cast<unsigned char>(codes[i]);
        if (isRussianLetter(code))
            ++letters;
        else if (code >= 0x80)
            ++otherNonAscii;
    }
    const bool marked = bytes.starts_with("\xEF\xBB\xBF");
    // Without the mark, 3 Russian letters beside 3 other non-ASCII characters pass; 3 beside 4 do
    // not, nor do 2 alone.
    return letters >= (marked ? 1 : kRussianLettersWithoutMark) && letters >= otherNonAscii;
}

} // namespace

EncodingEvidence encodingEvidence(std::string_view bytes)
{
    if (firstCodeZero(bytes))
        return looksLikeUtf16(bytes) ? EncodingEvidence::Utf16 : EncodingEvidence::None;
    return looksLikeRussianUtf8(bytes) ? EncodingEvidence::Utf8 : EncodingEvidence::None;
}

} // namespace codepage
