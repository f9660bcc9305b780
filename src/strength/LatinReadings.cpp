/*
 * Rewrites a key word between Russian letters and Latin ones, leaving other characters as their
 * own bytes. Three tables share one index, the letter's place from а (0) to я (31), then ё (32).
 * wrongLayout and transliterated go from letter to table entry through replaceRussianLetters;
 * russianLayout searches the key tables for the letter. The character vectors are wiped here, the
 * returned strings by the caller.
 */
#include "strength/LatinReadings.h"

#include "strength/Characters.h"

#include <array>
#include <cctype>

namespace strength {
namespace {

// а to я, then ё; the upper case of a key is its shifted character.
constexpr std::array<char, 33> kLayoutKeys = {
    'f', ',', 'd', 'u', 'l', 't', ';', 'p', 'b', 'q', 'r', 'k', 'v', 'y', 'j', 'g', 'h',
    'c', 'n', 'e', 'a', '[', 'w', 'x', 'i', 'o', ']', 's', 'm', '\'', '.', 'z', '`'};
// Entry by entry the same keys as kLayoutKeys; a change of order in one table must be made in the
// others.
constexpr std::array<char, 33> kShiftedKeys = {
    'F', '<', 'D', 'U', 'L', 'T', ':', 'P', 'B', 'Q', 'R', 'K', 'V', 'Y', 'J', 'G', 'H',
    'C', 'N', 'E', 'A', '{', 'W', 'X', 'I', 'O', '}', 'S', 'M', '"', '>', 'Z', '~'};

// ъ and ь give empty strings, and ё at the end gives "e" like е.
constexpr std::array<const char *, 33> kTransliteration = {
    "a", "b", "v", "g", "d", "e", "zh", "z", "i", "y", "k", "l", "m", "n", "o", "p", "r",
    "s", "t", "u", "f", "h", "c", "ch", "sh", "sch", "", "y", "", "e", "yu", "ya", "e"};

// Takes a small Russian letter only; with another character the result would point outside the
// tables.
std::size_t letterIndex(char32_t lower) noexcept
{
    return lower == U'ё' ? 32 : static_cast<std::size_t>(lower - U'а');
}

// `utf8` with each Russian letter replaced by what `latin` makes of it.
template <typename Latin>
std::string replaceRussianLetters(std::string_view utf8, Latin latin)
{
    // A letter takes two bytes and gives at most three: one buffer, which
    // the caller wipes.
    std::string result;
    result.reserve(2 * utf8.size());
    std::vector<Character> all = characters(utf8);
    for (const Character &c : all) {
        if (isCyrillicLetter(c.value))
            result += latin(letterIndex(lowerCase(c.value)), isUpperCase(c.value));
        else
            result += c.bytes;
    }
    wipe(all);
    return result;
}

void appendUtf8(std::string &text, char32_t c)
{
    // Russian letters only: two bytes each.
    text += static_cast<char>(0xC0 | (c >> 6));
    // «п», U+043F, becomes the bytes D0 BF.
    text += static_cast<char>(0x80 | (c & 0x3F));
}

char32_t russianLetter(std::size_t letter, bool upper) noexcept
{
    // Tested before the sum below: а + 32 is not ё, and А + 32 is а.
    if (letter == 32)
        return upper ? U'Ё' : U'ё';
    return static_cast<char32_t>((upper ? U'А' : U'а') + letter);
}

} // namespace

std::string russianLayout(std::string_view utf8)
{
    std::string result;
    result.reserve(2 * utf8.size()); // one buffer, which the caller wipes
    std::vector<Character> all = characters(utf8);
    for (const Character &c : all) {
        std::size_t letter = 0;
        // Finds the key that types this character, shifted or not. Signs count too: "," is б and
        // "<" is Б. A digit matches nothing, and the search ends at the table's size.
        while (letter < kLayoutKeys.size() && char32_t(kLayoutKeys[letter]) != c.value
               && char32_t(kShiftedKeys[letter]) != c.value)
            ++letter;
        // No character stands in both tables, so a match in the shifted one means a capital.
        if (letter < kLayoutKeys.size())
            appendUtf8(result, russianLetter(letter, char32_t(kShiftedKeys[letter]) == c.value));
        else
            result += c.bytes;
    }
    wipe(all);
    return result;
}

std::string wrongLayout(std::string_view utf8)
{
    return replaceRussianLetters(utf8, [](std::size_t letter, bool upper) {
        return std::string(1, upper ? kShiftedKeys[letter] : kLayoutKeys[letter]);
    });
}

std::string transliterated(std::string_view utf8)
{
    return replaceRussianLetters(utf8, [](std::size_t letter, bool upper) {
        std::string latin = kTransliteration[letter];
        // Only the first letter is raised: «Щ» gives "Sch". A capital Ъ or Ь has no Latin letter
        // to raise.
        if (upper && !latin.empty())
            latin[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(latin[0])));
        return latin;
    });
}

} // namespace strength
