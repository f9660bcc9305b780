// The letter reader on any text, and on letters changed in transit. Any
// text: it never fails but with LetterFailure, never writes past the room it
// asks for, gives the same outcome however the text is cut into pieces,
// and says "no begin line" exactly when testsupport::holdsLetter finds
// none. A written letter with a few characters replaced, added or removed:
// it gives back exactly the bytes written, or damage, never other bytes.

#include "FuzzCheck.h"
#include "letter/Letter.h"
#include "support/HoldsLetter.h"
#include "support/LetterPieces.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

struct Outcome {
    std::optional<std::string> bytes;
    std::optional<letter::LetterFailure> damage;

    bool operator==(const Outcome &other) const
    {
        if (bytes != other.bytes || damage.has_value() != other.damage.has_value())
            return false;
        return !damage
            || (damage->kind() == other.damage->kind() && damage->line() == other.damage->line()
                && damage->column() == other.damage->column());
    }
};

Outcome read(const std::string &text, const std::vector<std::size_t> &pieces)
{
    try {
        return {testsupport::readLetterInPieces(text, pieces), std::nullopt};
    } catch (const letter::LetterFailure &damage) {
        return {std::nullopt, damage};
    }
}

// Mostly small pieces, now and then an empty one or a large one.
std::vector<std::size_t> randomPieces(std::size_t size, std::minstd_rand &cuts)
{
    std::vector<std::size_t> pieces;
    for (std::size_t total = 0; total < size; total += pieces.back())
        pieces.push_back(cuts() % 4 == 0 ? cuts() % 1000 : cuts() % 8);
    return pieces;
}

Outcome checkedRead(const std::string &text, std::minstd_rand &cuts)
{
    const Outcome whole = read(text, {});
    require(read(text, randomPieces(text.size(), cuts)) == whole);
    const bool noLetter = whole.damage && whole.damage->kind() == letter::LetterFailure::Kind::NoBeginLine;
    require(testsupport::holdsLetter(text) == !noLetter);
    require(!testsupport::holdsLetter(text) || letter::marksLetter(text));
    // Base64 gives three bytes for four characters.
    require(!whole.bytes || whole.bytes->size() <= text.size() / 4 * 3);
    return whole;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const bool changeALetter = input.ConsumeBool();
    std::minstd_rand cuts(input.ConsumeIntegral<std::uint32_t>());
    if (!changeALetter) {
        checkedRead(input.ConsumeRemainingBytesAsString(), cuts);
        return 0;
    }

    const auto lineEnd = input.ConsumeBool() ? letter::LineEnd::CrLf : letter::LineEnd::Lf;
    struct Change {
        int kind; // 0: replace, 1: add, 2: remove
        std::uint32_t place;
        char character;
    };
    std::vector<Change> changes(input.ConsumeIntegralInRange<std::size_t>(1, 4));
    for (Change &change : changes)
        change = {input.ConsumeIntegralInRange(0, 2), input.ConsumeIntegral<std::uint32_t>(),
                  input.ConsumeIntegral<char>()};
    const std::string bytes = input.ConsumeRemainingBytesAsString();

    std::string text = letter::writeLetter(bytes, lineEnd);
    for (const Change &change : changes) {
        const std::size_t place = change.place % (text.size() + 1);
        if (change.kind == 1)
            text.insert(place, 1, change.character);
        else if (place < text.size() && change.kind == 0)
            text[place] = change.character;
        else if (place < text.size())
            text.erase(place, 1);
    }
    const Outcome outcome = checkedRead(text, cuts);
    require(!outcome.bytes || *outcome.bytes == bytes);
    return 0;
}
