#include "strength/ModelGuesses.h"

#include "codepage/Windows1251.h"
#include "language/LanguageModel.h"
#include "strength/Characters.h"
#include "strength/ZxcvbnGuesses.h"
#include "strong/SecretText.h"
#include "strong/Sodium.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace strength {
namespace {

// Below these bits a code (a word's end counted) a run reads as a word:
// Russian words cost 2.6 to 5.9 under the model of Russian, eight random
// Russian letters 7.5 to 15; English words 3.6 to 5.0 under the model of
// English, eight random Latin letters 5.9 to 9.7 (docs/key-word-strength.md).
constexpr double kRussianWordLike = 6.5;
constexpr double kLatinWordLike = 5.5;
// The first hundred thousand word forms of a frequency list hold the words
// of everyday speech.
constexpr double kWordListBits = 16.6;

enum class RunKind { Russian, Latin, Other };

RunKind kindOf(char32_t c) noexcept
{
    return isCyrillicLetter(c) ? RunKind::Russian : isLatinLetter(c) ? RunKind::Latin : RunKind::Other;
}

// What trying every string of the run's length over the kinds of
// character it holds costs, as zxcvbn counts them: no model charges more.
double bruteForceBits(const std::vector<Character> &run)
{
    bool lowerLatin = false, upperLatin = false, lowerRussian = false, upperRussian = false, digits = false,
         signs = false, beyond = false;
    for (const Character &c : run) {
        const bool upper = isUpperCase(c.value);
        lowerLatin |= isLatinLetter(c.value) && !upper;
        upperLatin |= isLatinLetter(c.value) && upper;
        lowerRussian |= isCyrillicLetter(c.value) && !upper;
        upperRussian |= isCyrillicLetter(c.value) && upper;
        digits |= c.value >= U'0' && c.value <= U'9';
        signs |= c.value < 0x80 && !isLatinLetter(c.value) && !(c.value >= U'0' && c.value <= U'9');
        beyond |= c.value >= 0x80 && !isCyrillicLetter(c.value);
    }
    const double alphabet = 26.0 * (lowerLatin + upperLatin) + 33.0 * (lowerRussian + upperRussian) + 10.0 * digits
        + 33.0 * signs + 65536.0 * beyond;
    return double(run.size()) * std::log2(alphabet);
}

// The run in lower case, between blanks as a word stands in a text: its
// first letter costs what a word's first letter does, and its end what
// ending a word there does. Nothing where a character has no code.
std::optional<double> runBits(const language::LanguageModel &model, const std::vector<Character> &run)
{
    std::string codes(run.size() + 2, ' ');
    for (std::size_t i = 0; i < run.size(); ++i) {
        const std::optional<unsigned char> code = codepage::fromUnicode(lowerCase(run[i].value));
        if (!code || *code == 0) {
            strong::wipe(codes);
            return std::nullopt;
        }
        codes[i + 1] = static_cast<char>(*code);
    }
    const auto code = [&codes](std::size_t i) { return static_cast<language::Code>(codes[i]); };
    long long steps = model.bigramCost(code(0), code(1));
    for (std::size_t i = 2; i < codes.size(); ++i)
        steps += model.trigramCost(code(i - 2), code(i - 1), code(i));
    strong::wipe(codes);
    return double(steps) / model.stepsPerBit() + capitalBits(run);
}

std::string bytesOf(const std::vector<Character> &run)
{
    std::size_t size = 0;
    for (const Character &c : run)
        size += c.bytes.size();
    std::string bytes;
    bytes.reserve(size); // one buffer, which the caller wipes
    for (const Character &c : run)
        bytes += c.bytes;
    return bytes;
}

// A word costs what the model says, but no more than its place in a list of
// word forms by frequency when it reads as one: the models learnt from
// documentation and program code, where «солнышко» and "sunshine" are rare,
// and an attacker's list has them among the first.
double wordBits(const language::LanguageModel &model, double wordLike, const std::vector<Character> &run)
{
    const std::optional<double> bits = runBits(model, run);
    if (!bits)
        return bruteForceBits(run);
    const double perCode = (*bits - capitalBits(run)) / double(run.size() + 1);
    return perCode < wordLike ? std::min(*bits, kWordListBits + capitalBits(run)) : *bits;
}

double runGuessBits(RunKind kind, const std::vector<Character> &run)
{
    if (kind == RunKind::Russian)
        return std::min(bruteForceBits(run), wordBits(language::LanguageModel::russian(), kRussianWordLike, run));
    const double wordLike = kind == RunKind::Latin ? kLatinWordLike : 0.0;
    double bits = std::min(bruteForceBits(run), wordBits(language::LanguageModel::latinText(), wordLike, run));
    const strong::SecretText bytes(bytesOf(run));
    return std::min(bits, zxcvbnLog10Guesses(bytes.view()) / std::log10(2.0));
}

} // namespace

double modelLog10Guesses(std::string_view utf8)
{
    std::vector<Character> all = characters(utf8);
    double bits = 0.0;
    for (std::size_t at = 0; at < all.size();) {
        const RunKind kind = kindOf(all[at].value);
        std::size_t end = at + 1;
        while (end < all.size() && kindOf(all[end].value) == kind)
            ++end;
        std::vector<Character> run(all.begin() + static_cast<std::ptrdiff_t>(at),
                                   all.begin() + static_cast<std::ptrdiff_t>(end));
        bits += runGuessBits(kind, run);
        wipe(run);
        at = end;
    }
    wipe(all);
    return bits * std::log10(2.0);
}

} // namespace strength
