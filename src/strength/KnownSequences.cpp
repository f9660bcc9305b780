/*
 * Builds the list of sequences once, on the first call, and shares it by reference. All are
 * written out but the last, which transliterated() makes from the Russian alphabet.
 */
#include "strength/KnownSequences.h"

#include "strength/LatinReadings.h"

namespace strength {
namespace {

constexpr std::string_view kRussianAlphabet = "абвгдеёжзийклмнопрстуфхцчшщъыьэюя";

std::vector<std::u32string> makeSequences()
{
    // The digits run from 0 round to 0, so that both "0123" and "7890" lie within them.
    std::vector<std::u32string> sequences = {
        U"абвгдеежзийклмнопрстуфхцчшщъыьэюя", // ё folded, as it is compared
        U"абвгдежзийклмнопрстуфхцчшщъыьэюя",
        U"abcdefghijklmnopqrstuvwxyz",
        U"01234567890",
        U"йцукенгшщзхъ", U"фывапролджэ", U"ячсмитьбю",
        U"qwertyuiop[]", U"asdfghjkl;'", U"zxcvbnm,./",
        U"!@#$%^&*()_+", U"!\"№;%:?*()_+",
    };
    // «абвгде» typed in Latin letters; the transliteration is ASCII.
    const std::string latin = transliterated(kRussianAlphabet);
    // Widens byte by byte, which is right only for ASCII. The text begins "abvgdeezhziy", the
    // second "e" being ё.
    sequences.emplace_back(latin.begin(), latin.end());
    return sequences;
}

} // namespace

const std::vector<std::u32string> &knownSequences()
{
    static const std::vector<std::u32string> sequences = makeSequences();
    return sequences;
}

} // namespace strength
