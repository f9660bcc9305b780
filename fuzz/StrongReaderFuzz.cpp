// The strong reader on any header and any content. A header, binary or in
// letter lines: it is read or refused with StrongFailure, never anything
// else, and one read states a cost within the bounds. Any content: it fails
// only with StrongFailure, gives the same outcome however it is cut into
// pieces, never gives out more text than content, and opens only in the
// writer's layout (the corpus holds layouts only a key's holder makes:
// PUSH and REKEY tags, an empty final chunk after a full one, a byte after
// a full chunk). A content written with
// the key and a few bytes replaced, added or removed: the reader gives back
// exactly the text written, or fails having given out a beginning of it,
// never other text. The key is derived once, for the one header the
// contents are written and read with: a derivation takes too long for each
// input.

#include "FuzzCheck.h"
#include "letter/LetterReader.h"
#include "strong/DerivedKey.h"
#include "strong/StrongFailure.h"
#include "strong/StrongHeader.h"
#include "strong/StrongLetter.h"
#include "strong/StrongReader.h"
#include "strong/StrongWriter.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>

namespace {

const strong::StrongHeader &header()
{
    static const strong::StrongHeader fixed = [] {
        strong::StrongHeader made;
        made.cost = strong::kMinimumCost;
        return made;
    }();
    return fixed;
}

std::shared_ptr<const strong::DerivedKey> key()
{
    static const auto derived = std::make_shared<const strong::DerivedKey>("ключ", header());
    return derived;
}

struct Outcome {
    std::string text; // given out, before a failure too
    std::optional<strong::StrongFailure::Kind> failure;

    bool operator==(const Outcome &) const = default;
};

Outcome open(const std::string &content, std::minstd_rand &cuts)
{
    Outcome outcome;
    try {
        strong::StrongReader reader(key(), header());
        for (std::size_t at = 0; at < content.size();) {
            const std::size_t piece = std::min<std::size_t>(content.size() - at, cuts() % 4 == 0 ? cuts() % 70000 : cuts() % 64);
            reader.read(content.data() + at, piece, outcome.text);
            at += piece;
        }
        reader.finish(outcome.text);
    } catch (const strong::StrongFailure &failure) {
        outcome.failure = failure.kind();
    }
    require(outcome.text.size() <= content.size());
    return outcome;
}

void readHeaders(FuzzedDataProvider &input)
{
    try {
        const strong::StrongHeader read = strong::readBinaryHeader(input.ConsumeBytesAsString(strong::kBinaryHeaderSize));
        require(strong::checkCost(read.cost) == strong::CostCheck::Fine);
    } catch (const strong::StrongFailure &) {
    }
    const std::string text = input.ConsumeRemainingBytesAsString();
    letter::LetterReader reader(letter::LetterReader::Versions::KeyWordAndStrong);
    std::string bytes(text.size() + letter::LetterReader::kExtraRoom, '\0');
    try {
        reader.read(text.data(), text.size(), bytes.data());
        reader.finish();
    } catch (const letter::LetterFailure &) {
    }
    if (!reader.headerRead() || !reader.strong())
        return;
    try {
        const strong::StrongHeader read = strong::headerFromLetterValues(reader.headerValues());
        require(strong::checkCost(read.cost) == strong::CostCheck::Fine);
    } catch (const strong::StrongFailure &) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const int what = input.ConsumeIntegralInRange(0, 2);
    std::minstd_rand cuts(input.ConsumeIntegral<std::uint32_t>());
    if (what == 0) {
        readHeaders(input);
        return 0;
    }
    if (what == 1) {
        const std::string content = input.ConsumeRemainingBytesAsString();
        std::minstd_rand again = cuts;
        const Outcome first = open(content, cuts);
        require(first.failure.has_value() || content.size() >= strong::kStreamHeaderSize + strong::kChunkOverhead);
        // A content that opens is laid out as the writer lays it out: its
        // text's chunks, an empty one only for an empty text.
        if (!first.failure) {
            const std::size_t chunks = std::max<std::size_t>(1, (first.text.size() + strong::kChunkSize - 1) / strong::kChunkSize);
            require(content.size() == strong::kStreamHeaderSize + first.text.size() + chunks * strong::kChunkOverhead);
        }
        // The same outcome in other pieces.
        again.discard(1);
        require(open(content, again) == first);
        return 0;
    }

    struct Change {
        int kind; // 0: replace, 1: add, 2: remove
        std::uint32_t place;
        char byte;
    };
    std::vector<Change> changes(input.ConsumeIntegralInRange<std::size_t>(0, 3));
    for (Change &change : changes)
        change = {input.ConsumeIntegralInRange(0, 2), input.ConsumeIntegral<std::uint32_t>(),
                  input.ConsumeIntegral<char>()};
    // Texts past a chunk or two from short inputs.
    const std::string text = input.ConsumeRemainingBytesAsString();
    const std::size_t repeat = text.size() < 64 ? 1 : 1 + cuts() % 3000;
    std::string plain;
    for (std::size_t i = 0; i < repeat; ++i)
        plain += text;

    strong::StrongWriter writer(key(), header());
    std::string content;
    writer.write(plain.data(), plain.size(), content);
    writer.finish(content);
    for (const Change &change : changes) {
        const std::size_t place = change.place % (content.size() + 1);
        if (change.kind == 1)
            content.insert(place, 1, change.byte);
        else if (place < content.size() && change.kind == 0)
            content[place] = change.byte;
        else if (place < content.size())
            content.erase(place, 1);
    }
    const Outcome outcome = open(content, cuts);
    if (outcome.failure)
        require(plain.compare(0, outcome.text.size(), outcome.text) == 0);
    else
        require(outcome.text == plain);
    return 0;
}
