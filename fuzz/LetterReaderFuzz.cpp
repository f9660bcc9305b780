// The letter reader on any text, and on letters changed in transit. Any
// text: it never fails but with LetterFailure, never writes past the room it
// asks for, gives the same outcome however the text is cut into pieces,
// finds a begin line wherever testsupport::holdsWrittenBeginLine finds one
// written as a writer writes it, and reads nothing as a letter whose start
// letter::startShowsLetter does not show as one (which would be decrypted
// raw). A written letter with a few
// characters replaced, added or removed: it gives back exactly the bytes
// written, or damage, never other bytes; with only what channels do (a dash
// for a hyphen, a no-break space for a space, a blank for a line break), it
// gives back exactly the bytes written.

#include "FuzzCheck.h"
#include "letter/Letter.h"
#include "support/WrittenBeginLine.h"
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
    // A code 0 or a UTF-16 byte-order mark makes the text UTF-16, whose
    // begin line holdsWrittenBeginLine does not look for.
    const bool bytesForm = text.find('\0') == std::string::npos && !text.starts_with("\xFF\xFE")
        && !text.starts_with("\xFE\xFF");
    require(!bytesForm || !testsupport::holdsWrittenBeginLine(text) || !noLetter);
    require(noLetter || letter::startShowsLetter(text));
    require(!testsupport::holdsWrittenBeginLine(text) || letter::startShowsLetter(text));
    // Base64 gives three bytes for four characters.
    require(!whole.bytes || whole.bytes->size() <= text.size() / 4 * 3);
    return whole;
}

// The character at `place` as a channel may pass it on: a hyphen as one of
// the dashes, a space as a no-break space, a line break as a blank.
std::string channelChanged(std::string text, std::size_t place, char choice)
{
    if (place >= text.size())
        return text;
    const auto pick = static_cast<unsigned char>(choice) % 3;
    if (text[place] == '-')
        text.replace(place, 1, pick == 0 ? "\xE2\x80\x93" : pick == 1 ? "\xE2\x80\x94" : "\xE2\x88\x92");
    else if (text[place] == ' ')
        text.replace(place, 1, pick == 0 ? "\xC2\xA0" : pick == 1 ? "\t" : "  ");
    else if (text[place] == '\n')
        text.replace(place, 1, pick == 0 ? " " : pick == 1 ? "\xC2\xA0" : "\t ");
    return text;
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
        int kind; // 0: replace, 1: add, 2: remove, 3: what a channel does
        std::uint32_t place;
        char character;
    };
    std::vector<Change> changes(input.ConsumeIntegralInRange<std::size_t>(1, 4));
    for (Change &change : changes)
        change = {input.ConsumeIntegralInRange(0, 3), input.ConsumeIntegral<std::uint32_t>(),
                  input.ConsumeIntegral<char>()};
    const std::string bytes = input.ConsumeRemainingBytesAsString();

    std::string text = letter::writeLetter(bytes, lineEnd);
    bool harmless = true;
    for (const Change &change : changes) {
        const std::size_t place = change.place % (text.size() + 1);
        harmless = harmless && change.kind == 3;
        if (change.kind == 3)
            text = channelChanged(std::move(text), place, change.character);
        else if (change.kind == 1)
            text.insert(place, 1, change.character);
        else if (place < text.size() && change.kind == 0)
            text[place] = change.character;
        else if (place < text.size())
            text.erase(place, 1);
    }
    const Outcome outcome = checkedRead(text, cuts);
    require(!outcome.bytes || *outcome.bytes == bytes);
    require(!harmless || outcome.bytes);
    return 0;
}
