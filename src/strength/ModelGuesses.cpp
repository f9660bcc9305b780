#include "strength/ModelGuesses.h"

#include "codepage/Windows1251.h"
#include "keyrecovery/LanguageModel.h"
#include "strength/Characters.h"
#include "strength/ZxcvbnGuesses.h"
#include "strong/Sodium.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace strength {
namespace {

// Bits for a character no model knows: any of the 65,536 of the basic plane.
constexpr double kUnknownCharacterBits = 16.0;
// Russian words cost 2.6 to 5.9 bits a code under the model (their end
// counted), eight random Russian letters 7.5 to 15: docs/key-word-strength.md.
constexpr double kWordLikeBitsPerCode = 6.5;
// The first hundred thousand word forms of a frequency list hold the words
// of everyday speech.
constexpr double kWordListBits = 16.6;

// What the capitals of a run add, as zxcvbn charges them: a first capital or
// all capitals one bit, otherwise the ways of placing as many capitals.
double capitalBits(const std::vector<Character> &run)
{
    std::size_t upper = 0, letters = 0;
    for (const Character &c : run) {
        letters += isCyrillicLetter(c.value) || isLatinLetter(c.value) ? 1 : 0;
        upper += isUpperCase(c.value) ? 1 : 0;
    }
    if (upper == 0)
        return 0.0;
    if (upper == letters || (upper == 1 && isUpperCase(run.front().value)))
        return 1.0;
    double ways = 0.0, choose = 1.0;
    for (std::size_t k = 1; k <= std::min(upper, letters - upper); ++k) {
        choose = choose * double(letters - k + 1) / double(k);
        ways += choose;
    }
    return std::log2(ways);
}

// The run in lower case, between blanks as a word stands in a text: its
// first letter costs what a word's first letter does, and its end what
// ending a word there does. Nothing where a character has no code.
std::optional<double> runBits(const keyrecovery::LanguageModel &model, const std::vector<Character> &run)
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
    const auto code = [&codes](std::size_t i) { return static_cast<keyrecovery::Code>(codes[i]); };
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

// A Russian word costs what the model says, but no more than its place in a
// list of Russian word forms by frequency when it reads as one: the model
// learnt from documentation, where «солнышко» and «зайка» are rare, and an
// attacker's list has them among the first.
double russianWordBits(const std::vector<Character> &run)
{
    const double bits = runBits(keyrecovery::LanguageModel::russian(), run).value_or(0.0);
    const double perCode = (bits - capitalBits(run)) / double(run.size() + 1);
    return perCode < kWordLikeBitsPerCode ? std::min(bits, kWordListBits + capitalBits(run)) : bits;
}

double otherRunBits(const std::vector<Character> &run)
{
    double bits = kUnknownCharacterBits * double(run.size());
    if (const std::optional<double> latin = runBits(keyrecovery::LanguageModel::latinText(), run))
        bits = std::min(bits, *latin);
    std::string bytes = bytesOf(run);
    if (const std::optional<double> zxcvbn = zxcvbnLog10Guesses(bytes))
        bits = std::min(bits, *zxcvbn / std::log10(2.0));
    strong::wipe(bytes);
    return bits;
}

} // namespace

double modelLog10Guesses(std::string_view utf8)
{
    std::vector<Character> all = characters(utf8);
    double bits = 0.0;
    for (std::size_t at = 0; at < all.size();) {
        const bool russian = isCyrillicLetter(all[at].value);
        std::size_t end = at + 1;
        while (end < all.size() && isCyrillicLetter(all[end].value) == russian)
            ++end;
        std::vector<Character> run(all.begin() + static_cast<std::ptrdiff_t>(at),
                                   all.begin() + static_cast<std::ptrdiff_t>(end));
        bits += russian ? russianWordBits(run) : otherRunBits(run);
        wipe(run);
        at = end;
    }
    wipe(all);
    return bits * std::log10(2.0);
}

} // namespace strength
