/*
 * Cuts a key word into characters and answers questions about their letters and case. characters()
 * copies no text: each entry holds a decoded value and a view into the caller's bytes, so the key
 * word must outlive the vector. The case functions know only Russian and Latin letters, and
 * capitalBits builds on them to charge a run for its capitals.
 */
#include "strength/Characters.h"

#include "codepage/Utf8Sequence.h"
#include "strong/Sodium.h"

#include <algorithm>
#include <cmath>

namespace strength {

std::vector<Character> characters(std::string_view utf8)
{
    std::vector<Character> result;
    // A character takes at least one byte, so push_back never reallocates and leaves no unwiped
    // copy behind.
    result.reserve(utf8.size()); // one buffer, which the caller wipes
    for (std::size_t at = 0; at < utf8.size();) {
        const auto *p = reinterpret_cast<const unsigned char *>(utf8.data() + at);
        const codepage::Utf8Sequence sequence = codepage::decodeUtf8Sequence(p, utf8.size() - at);
        const bool whole = sequence.status == codepage::Utf8Sequence::Status::Character;
        // A length of 0 would keep the loop at the same place for good; one byte is taken instead.
        const std::size_t length = sequence.length == 0 ? 1 : sequence.length;
        result.push_back({whole ? sequence.character : U'\uFFFD', utf8.substr(at, length)});
        at += length;
    }
    return result;
}

void wipe(std::vector<Character> &characters) noexcept
{
    // Covers size() entries, not the capacity: wipe before shortening or clearing the vector.
    strong::wipe(characters.data(), characters.size() * sizeof(Character));
}

bool isCyrillicLetter(char32_t c) noexcept
{
    // Ё and ё stand outside the unbroken range from А to я, so they are tested by themselves.
    return (c >= U'А' && c <= U'я') || c == U'Ё' || c == U'ё';
}

bool isLatinLetter(char32_t c) noexcept
{
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

bool isUpperCase(char32_t c) noexcept
{
    return (c >= U'А' && c <= U'Я') || c == U'Ё' || (c >= U'A' && c <= U'Z');
}

char32_t lowerCase(char32_t c) noexcept
{
    if (c == U'Ё')
        return U'ё';
    if (c >= U'А' && c <= U'Я')
        return c + (U'а' - U'А');
    if (c >= U'A' && c <= U'Z')
        return c + (U'a' - U'A');
    return c;
}

char32_t folded(char32_t c) noexcept
{
    const char32_t lower = lowerCase(c);
    // Lower case comes first, so that Ё too passes through ё to е.
    return lower == U'ё' ? U'е' : lower;
}

double capitalBits(const std::vector<Character> &run)
{
    std::size_t upper = 0, letters = 0;
    for (const Character &c : run) {
        letters += isCyrillicLetter(c.value) || isLatinLetter(c.value) ? 1 : 0;
        upper += isUpperCase(c.value) ? 1 : 0;
    }
    if (upper == 0)
        return 0.0;
    // A capital has been found by now, so the run has a front().
    if (upper == letters || (upper == 1 && isUpperCase(run.front().value)))
        return 1.0;
    double ways = 0.0, choose = 1.0;
    for (std::size_t k = 1; k <= std::min(upper, letters - upper); ++k) {
        // Turns the ways of choosing k-1 letters into those of choosing k. Two capitals among six
        // letters give 6 + 15 = 21 ways, about 4.4 bits. Taking the smaller of capitals and small
        // letters charges two small letters among six the same.
        choose = choose * double(letters - k + 1) / double(k);
        ways += choose;
    }
    return std::log2(ways);
}

} // namespace strength
