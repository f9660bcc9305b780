#include "textcheck/TextLikeness.h"

#include "language/LanguageModel.h"

#include <algorithm>
#include <vector>

namespace textcheck {
namespace {

// Below this many codes nothing is told: a word or two may be anything.
constexpr std::size_t kShortest = 20;
// Stray codes: more than 3 % of the codes, and at least two.
constexpr double kStrayShare = 0.03;
constexpr std::size_t kFewestStrays = 2;
// Bits per code above which a text is not Russian (where Cyrillic letters
// are the most) or not English prose, code or a table (where Latin letters
// are). Real texts stayed at 5.9 and 8.7 and below: docs/wrong-key-warning.md.
constexpr double kRussianBits = 7.0;
constexpr double kLatinBits = 8.8;

bool isStray(unsigned char code) noexcept
{
    switch (code) {
    case '\t':
    case '\n':
    case '\f':
    case '\r':
        return false;
    case 127:
    case 0x86: // †
    case 0x87: // ‡
    case 0x8B: // ‹
    case 0x98: // no character
    case 0x9B: // ›
    case 0xA4: // ¤
    case 0xA6: // ¦
    case 0xAC: // ¬
    case 0xAD: // soft hyphen
        return true;
    default:
        return code < 32;
    }
}

bool isCyrillicLetter(unsigned char code) noexcept
{
    return code >= 0xC0 || code == 0xA8 || code == 0xB8;
}

bool isLatinLetter(unsigned char code) noexcept
{
    return (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z');
}

// The cost of each code under a model, in steps.
template <typename Take>
void forEachCost(const language::LanguageModel &model, std::string_view sample, Take take)
{
    const auto code = [&sample](std::size_t i) { return static_cast<language::Code>(sample[i]); };
    take(0, model.unigramCost(code(0)));
    if (sample.size() > 1)
        take(1, model.bigramCost(code(0), code(1)));
    for (std::size_t i = 2; i < sample.size(); ++i)
        take(i, model.trigramCost(code(i - 2), code(i - 1), code(i)));
}

} // namespace

TextLikeness textLikeness(std::string_view result)
{
    const std::string_view sample = result.substr(0, kSampleSize);
    TextLikeness figures;
    figures.codes = sample.size();
    if (sample.empty())
        return figures;
    std::size_t cyrillic = 0, latin = 0;
    for (const char c : sample) {
        const auto code = static_cast<unsigned char>(c);
        figures.strays += isStray(code) ? 1 : 0;
        cyrillic += isCyrillicLetter(code) ? 1 : 0;
        latin += isLatinLetter(code) ? 1 : 0;
    }
    figures.cyrillicShare = cyrillic + latin > 0 ? double(cyrillic) / double(cyrillic + latin) : 0.0;
    // A code costs what the model that expects it more says: a Russian table
    // holds Russian words, and digits and tabs as an English one does.
    const language::LanguageModel &russian = language::LanguageModel::russian();
    std::vector<int> costs(sample.size());
    forEachCost(russian, sample, [&costs](std::size_t i, int cost) { costs[i] = cost; });
    long long steps = 0;
    forEachCost(language::LanguageModel::latinText(), sample,
                [&costs, &steps](std::size_t i, int cost) { steps += std::min(costs[i], cost); });
    figures.bitsPerCode = double(steps) / russian.stepsPerBit() / double(sample.size());
    return figures;
}

bool TextLikeness::plainlyNotText() const noexcept
{
    if (codes < kShortest)
        return false;
    if (strays >= kFewestStrays && double(strays) > kStrayShare * double(codes))
        return true;
    return bitsPerCode > (cyrillicShare >= 0.5 ? kRussianBits : kLatinBits);
}

} // namespace textcheck
