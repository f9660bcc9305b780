#include "strength/PatternGuesses.h"

#include "strength/Characters.h"
#include "strength/FamousPhrases.h"
#include "strength/KnownSequences.h"
#include "strength/ModelGuesses.h"
#include "strong/Sodium.h"

#include <cmath>
#include <limits>
#include <vector>

namespace strength {
namespace {

constexpr std::size_t kLongestJudged = 64;
// Two characters along the alphabet or twice over are chance; three are a
// pattern, as zxcvbn takes them.
constexpr std::size_t kShortestPattern = 3;
// A famous phrase costs a place in the attacker's list of them, taken as a
// million: far more than this program's list.
constexpr double kPhraseListBits = 20.0;
constexpr double kNone = std::numeric_limits<double>::infinity();
constexpr unsigned kFirstYear = 1900;
constexpr unsigned kLastYear = 2099;

struct KeyWord {
    std::vector<Character> characters;
    std::u32string folded; // for runs and phrases, where case and ё do not count

    ~KeyWord()
    {
        wipe(characters);
        strong::wipe(folded.data(), folded.size() * sizeof(char32_t));
    }

    std::size_t size() const { return characters.size(); }

    std::vector<Character> piece(std::size_t from, std::size_t to) const
    {
        return {characters.begin() + static_cast<std::ptrdiff_t>(from),
                characters.begin() + static_cast<std::ptrdiff_t>(to)};
    }

    std::string_view bytes(std::size_t from, std::size_t to) const
    {
        const char *begin = characters[from].bytes.data();
        const char *end = characters[to - 1].bytes.data() + characters[to - 1].bytes.size();
        return {begin, static_cast<std::size_t>(end - begin)};
    }
};

bool isSeparator(char32_t c) noexcept
{
    return !isCyrillicLetter(c) && !isLatinLetter(c) && !(c >= U'0' && c <= U'9');
}

// Each piece a pattern makes of the key word from one place: where it
// ends and what it costs in bits. A run or a repeat is taken as far as it
// goes: every shorter end would start a stretch of its own, and the models'
// time would grow with the cube of the length ("xxxx…" took a second).
template <typename Piece>
void sequencePieces(const KeyWord &key, std::size_t at, Piece piece)
{
    const std::vector<std::u32string> &sequences = knownSequences();
    std::size_t characters = 0;
    for (const std::u32string &sequence : sequences)
        characters += sequence.size();
    // Which sequence, where in it and which way, then how far.
    const double choice = std::log2(2.0 * double(characters));
    std::size_t longest = 0;
    for (const std::u32string &forward : sequences) {
        const std::u32string backward(forward.rbegin(), forward.rend());
        for (const std::u32string *sequence : {&forward, &backward}) {
            for (std::size_t start = 0; start < sequence->size(); ++start) {
                std::size_t length = 0;
                while (at + length < key.size() && start + length < sequence->size()
                       && key.folded[at + length] == (*sequence)[start + length])
                    ++length;
                longest = std::max(longest, length);
            }
        }
    }
    if (longest >= kShortestPattern)
        piece(at + longest, choice + std::log2(double(longest)) + capitalBits(key.piece(at, at + longest)));
}

// A phrase's blank matches any run of separators in the key word, or none:
// «мама мыла раму», «Мама_мыла_раму» and «МамаМылаРаму» are one to try.
std::size_t phraseEnd(const KeyWord &key, std::size_t at, const std::u32string &phrase)
{
    std::size_t k = at;
    for (const char32_t c : phrase) {
        if (c == U' ') {
            while (k < key.size() && isSeparator(key.folded[k]))
                ++k;
            continue;
        }
        if (k == key.size() || key.folded[k] != c)
            return 0;
        ++k;
    }
    return k;
}

template <typename Piece>
void phrasePieces(const KeyWord &key, std::size_t at, Piece piece)
{
    for (const std::u32string &phrase : famousPhrases()) {
        if (const std::size_t end = phraseEnd(key, at, phrase))
            piece(end, kPhraseListBits + capitalBits(key.piece(at, end)));
    }
}

// A year of the last two centuries, as people add one to a word: zxcvbn
// knows them too, but the Windows build's copy only up to 2016.
template <typename Piece>
void yearPieces(const KeyWord &key, std::size_t at, Piece piece)
{
    if (at + 4 > key.size())
        return;
    unsigned year = 0;
    for (std::size_t i = at; i < at + 4; ++i) {
        const char32_t c = key.folded[i];
        if (c < U'0' || c > U'9')
            return;
        year = year * 10 + unsigned(c - U'0');
    }
    if (year >= kFirstYear && year <= kLastYear)
        piece(at + 4, std::log2(double(kLastYear - kFirstYear + 1)));
}

// The characters from `at` repeating those some places back, folded:
// which place and how many; capitals cost as in any piece where they differ
// from the ones repeated, and nothing where they are the same.
template <typename Piece>
void repeatPieces(const KeyWord &key, std::size_t at, Piece piece)
{
    for (std::size_t back = 1; back <= at; ++back) {
        std::size_t length = 0;
        bool exact = true;
        while (at + length < key.size() && key.folded[at + length] == key.folded[at + length - back]) {
            exact = exact && key.characters[at + length].value == key.characters[at + length - back].value;
            ++length;
        }
        // How many copies, not how many characters: "x" five times is
        // tried as soon as "x" three times.
        const double copies = std::ceil(double(length) / double(back));
        if (length >= kShortestPattern)
            piece(at + length, 1.0 + std::log2(double(at)) + std::log2(copies + 1.0)
                                   + (exact ? 0.0 : capitalBits(key.piece(at, at + length))));
    }
}

} // namespace

std::optional<double> patternLog10Guesses(std::string_view utf8)
{
    KeyWord key{characters(utf8), {}};
    if (key.size() == 0 || key.size() > kLongestJudged)
        return std::nullopt;
    for (const Character &c : key.characters)
        key.folded += folded(c.value);

    // Bits of the cheapest way to the first i characters, ending with a
    // pattern (afterPattern) or with a stretch the models charge
    // (afterStretch). Two stretches never meet: split anywhere, a stretch
    // would pay for words the models find in it by chance.
    const std::size_t n = key.size();
    std::vector<double> afterPattern(n + 1, kNone), afterStretch(n + 1, kNone);
    afterPattern[0] = 0.0;
    for (std::size_t i = 0; i <= n; ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (afterPattern[j] < kNone)
                afterStretch[i] = std::min(afterStretch[i],
                                           afterPattern[j] + modelLog10Guesses(key.bytes(j, i)) / std::log10(2.0));
        }
        const double before = std::min(afterPattern[i], afterStretch[i]);
        const auto piece = [&afterPattern, before](std::size_t end, double bits) {
            afterPattern[end] = std::min(afterPattern[end], before + bits);
        };
        sequencePieces(key, i, piece);
        phrasePieces(key, i, piece);
        repeatPieces(key, i, piece);
        yearPieces(key, i, piece);
    }
    return std::min(afterPattern[n], afterStretch[n]) * std::log10(2.0);
}

} // namespace strength
