// How often key recovery finds the key, and how long it takes, on
// Russian text the language model was not built from: the documents
// script/make-language-model holds out, which it writes to a file:
//
//   script/make-language-model                      # build/language-model/held-out.txt
//   nice build/bench/key_recovery_bench [--held-out FILE] [--trials N] [--rates 5,6.5]
//                                       [--no-accuracy | --accuracy-only] [benchmark options]
//
// --rates keeps only the given rates of cipher bytes per key code in the
// tables, and leaves out the mixed row: a large sample where it matters on a
// busy machine.
//
// Each trial encrypts an excerpt of the held-out text (taken at a line's
// start, with LF or CR LF line breaks, one in eight in capitals as a letter
// typed with Caps Lock) under a key of Russian
// words or of random codes 1..255, and counts the key as found when the
// key recovery gives exactly the key, or its shortest period for a key that
// repeats itself ("абаб" is "аб"). Fixed seeds: every run draws the same
// trials. It prints the tables, then the timings of Google Benchmark (mean
// per recovery), then the mean and worst of single timed recoveries.

#include "keyrecovery/KeyRecovery.h"
#include "language/EmbeddedModel.h"
#include "language/LanguageModel.h"
#include "support/CipherReference.h"
#include "support/RandomCodes.h"
#include "support/RussianTexts.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct HeldOut {
    std::string text;                   // LF line breaks, Windows-1251
    std::vector<std::size_t> lineStarts;
    std::vector<std::string> words;     // Russian words, for keys
};

HeldOut readHeldOut(const std::string &path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "key_recovery_bench: cannot read %s: run script/make-language-model first\n",
                     path.c_str());
        std::exit(2);
    }
    HeldOut heldOut;
    heldOut.text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    for (std::size_t i = 0; i < heldOut.text.size(); ++i)
        if (i == 0 || heldOut.text[i - 1] == '\n')
            heldOut.lineStarts.push_back(i);
    // Words of three or more Russian letters (Windows-1251 0xC0..0xFF, ё, Ё).
    std::string word;
    auto russian = [](unsigned char c) { return c >= 0xC0 || c == 0xA8 || c == 0xB8; };
    for (const char c : heldOut.text) {
        if (russian(static_cast<unsigned char>(c))) {
            word.push_back(c);
            continue;
        }
        if (word.size() >= 3)
            heldOut.words.push_back(word);
        word.clear();
    }
    return heldOut;
}

// `size` codes from a line's start, LF or CR LF, one in eight in capitals.
std::string excerpt(const HeldOut &heldOut, std::size_t size, std::mt19937 &random)
{
    const bool crlf = random() % 2 == 0;
    const bool inCapitals = random() % 8 == 0;
    std::string text;
    std::size_t at = heldOut.lineStarts[random() % heldOut.lineStarts.size()];
    while (text.size() < size) {
        if (at >= heldOut.text.size())
            at = 0;
        const char c = heldOut.text[at++];
        if (c == '\n' && crlf)
            text.push_back('\r');
        text.push_back(c);
    }
    text.resize(size);
    return inCapitals ? testsupport::capitals(text) : text;
}

enum class KeyKind { Words, Codes };

// Russian words joined by spaces, cut to the length; or random codes.
std::string key(const HeldOut &heldOut, KeyKind kind, std::size_t length, std::mt19937 &random)
{
    if (kind == KeyKind::Codes)
        return testsupport::randomCodes(random, length);
    std::string key;
    while (key.size() < length) {
        if (!key.empty())
            key.push_back(' ');
        key += heldOut.words[random() % heldOut.words.size()];
    }
    key.resize(length);
    return key;
}

struct Tally {
    std::size_t trials = 0, exact = 0, lengthRight = 0, flaggedTooShort = 0;

    void add(const std::string &trueKey, const keyrecovery::RecoveredKey &found)
    {
        const std::string expected = keyrecovery::shortestPeriod(trueKey);
        ++trials;
        exact += found.key == expected;
        lengthRight += found.key.size() == expected.size();
        flaggedTooShort += found.tooShort;
    }
    double percent(std::size_t count) const
    {
        return trials ? 100.0 * static_cast<double>(count) / static_cast<double>(trials) : 0;
    }
};

Tally trial(const HeldOut &heldOut, std::size_t length, std::size_t size, std::size_t trials, std::uint32_t seed)
{
    Tally tally;
    std::mt19937 random(seed);
    for (std::size_t t = 0; t < trials; ++t) {
        const KeyKind kind = t % 2 == 0 ? KeyKind::Words : KeyKind::Codes;
        const std::string trueKey = key(heldOut, kind, length, random);
        const std::string cipherText = testsupport::encrypt(excerpt(heldOut, size, random), trueKey);
        tally.add(trueKey, keyrecovery::KeyRecovery(cipherText).recover());
    }
    return tally;
}

void printRow(const char *label, const Tally &tally, const std::string &range)
{
    std::printf("| %-6s | %-34s | %6zu | %7.2f %% | %7.2f %% |\n", label, range.c_str(), tally.trials,
                tally.percent(tally.exact), tally.percent(tally.lengthRight));
}

void mergeInto(Tally &total, const Tally &part)
{
    total.trials += part.trials;
    total.exact += part.exact;
    total.lengthRight += part.lengthRight;
    total.flaggedTooShort += part.flaggedTooShort;
}

struct Rate {
    const char *label;
    double bytesPerKeyCode;
};

// All rates, or those `wanted` names ("5,6.5").
std::vector<Rate> ratesNamed(const std::string &wanted)
{
    static const Rate all[] = {{"4", 4}, {"5", 5}, {"6.5", 6.5}, {"8", 8}, {"10", 10}, {"16", 16}};
    std::string list(1, ',');
    list.append(wanted).push_back(',');
    std::vector<Rate> rates;
    for (const Rate &rate : all) {
        std::string item(1, ',');
        item.append(rate.label).push_back(',');
        if (wanted.empty() || list.find(item) != std::string::npos)
            rates.push_back(rate);
    }
    return rates;
}

void accuracyTables(const HeldOut &heldOut, std::size_t trials, const std::string &wantedRates)
{
    const std::vector<Rate> rates = ratesNamed(wantedRates);

    std::printf("Texts of 200-5000 bytes: for each rate of cipher bytes per key code, every key length that\n"
                "gives a text in that range (keys of up to 40 codes; at 4 bytes a key code that needs keys of\n"
                "50-64, the key recovery's own longest); %zu trials per length (at least %zu per rate), half keys\n"
                "of Russian words, half random codes.\n\n",
                trials, 10 * trials);
    std::printf("| bytes/key code | keys and texts                 | trials | exact key | length right |\n");
    std::printf("|--------|------------------------------------|--------|-----------|-----------|\n");
    for (const Rate &rate : rates) {
        Tally tally;
        std::vector<std::size_t> lengths;
        const std::size_t limit = rate.bytesPerKeyCode < 5 ? 64 : 40;
        for (std::size_t length = 1; length <= limit; ++length) {
            const auto size = static_cast<std::size_t>(std::lround(rate.bytesPerKeyCode * static_cast<double>(length)));
            if (size >= 200 && size <= 5000)
                lengths.push_back(length);
        }
        // At least ten lengths' worth of trials where few lengths fit.
        const std::size_t perLength = std::max(trials, (10 * trials + lengths.size() - 1) / lengths.size());
        for (const std::size_t length : lengths) {
            const auto size = static_cast<std::size_t>(std::lround(rate.bytesPerKeyCode * static_cast<double>(length)));
            mergeInto(tally, trial(heldOut, length, size, perLength, static_cast<std::uint32_t>(length * 1000 + size)));
        }
        const std::size_t shortest = lengths.front(), longest = lengths.back();
        char range[64];
        std::snprintf(range, sizeof range, "keys %zu-%zu, texts %ld-%ld B", shortest, longest,
                      std::lround(rate.bytesPerKeyCode * static_cast<double>(shortest)),
                      std::lround(rate.bytesPerKeyCode * static_cast<double>(longest)));
        printRow(rate.label, tally, range);
    }

    std::printf("\nEvery key length 1-40 at the same rates, the text as long as the rate makes it (4-640 bytes:\n"
                "short keys get very short texts); %zu trials per length.\n\n",
                trials);
    std::printf("| bytes/key code | keys and texts                 | trials | exact key | length right |\n");
    std::printf("|--------|------------------------------------|--------|-----------|-----------|\n");
    for (const Rate &rate : rates) {
        Tally all, shortKeys, longKeys;
        for (std::size_t length = 1; length <= 40; ++length) {
            const auto size = static_cast<std::size_t>(std::lround(rate.bytesPerKeyCode * static_cast<double>(length)));
            const Tally tally = trial(heldOut, length, size, trials, static_cast<std::uint32_t>(length * 7919 + size));
            mergeInto(all, tally);
            mergeInto(length <= 10 ? shortKeys : longKeys, tally);
        }
        printRow(rate.label, all, "keys 1-40");
        printRow(rate.label, shortKeys, "keys 1-10");
        printRow(rate.label, longKeys, "keys 11-40");
    }

    if (!wantedRates.empty())
        return;
    // Key length 1..40 and text size 200..5000 (even in the logarithm) drawn
    // at random: the mix the goals name.
    Tally mixed;
    std::mt19937 random(2024);
    for (std::size_t t = 0; t < trials * 40; ++t) {
        const std::size_t length = 1 + random() % 40;
        const auto size = static_cast<std::size_t>(200.0 * std::pow(25.0, std::uniform_real_distribution<>(0, 1)(random)));
        mergeInto(mixed, trial(heldOut, length, size, 1, static_cast<std::uint32_t>(random())));
    }
    std::printf("\n");
    printRow("mixed", mixed, "keys 1-40, texts 200-5000 B at random");
}

// Recoveries of keys 1..40 codes long over excerpts of `size` bytes.
struct RecoveryCase {
    std::vector<std::string> cipherTexts;
};

RecoveryCase recoveryCase(const HeldOut &heldOut, std::size_t size, std::size_t count)
{
    RecoveryCase c;
    std::mt19937 random(static_cast<std::uint32_t>(size));
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t length = 1 + i % 40;
        const std::string trueKey = key(heldOut, i % 2 ? KeyKind::Codes : KeyKind::Words, length, random);
        c.cipherTexts.push_back(testsupport::encrypt(excerpt(heldOut, size, random), trueKey));
    }
    return c;
}

void recoveryBench(benchmark::State &state, const RecoveryCase *c)
{
    std::size_t i = 0;
    for (auto _ : state) {
        keyrecovery::RecoveredKey found = keyrecovery::KeyRecovery(c->cipherTexts[i++ % c->cipherTexts.size()]).recover();
        benchmark::DoNotOptimize(found.key.data());
    }
}

// Processor time, not wall time: the key recovery runs on one thread, and a
// machine shared with other work would count their time too.
void timedRecoveries(const char *label, const RecoveryCase &c)
{
    double total = 0, worst = 0;
    for (const std::string &cipherText : c.cipherTexts) {
        const std::clock_t start = std::clock();
        keyrecovery::RecoveredKey found = keyrecovery::KeyRecovery(cipherText).recover();
        benchmark::DoNotOptimize(found.key.data());
        const double ms = 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
        total += ms;
        worst = std::max(worst, ms);
    }
    std::printf("| %-6s | %5zu | %8.2f ms | %8.2f ms |\n", label, c.cipherTexts.size(),
                total / static_cast<double>(c.cipherTexts.size()), worst);
}

} // namespace

int main(int argc, char **argv)
{
    std::string heldOutPath = KLOVERIN_HELD_OUT_TEXT;
    std::size_t trials = 10;
    bool accuracy = true;
    bool timing = true;
    std::string wantedRates;
    std::vector<char *> rest = {argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--held-out") == 0 && i + 1 < argc)
            heldOutPath = argv[++i];
        else if (std::strcmp(argv[i], "--trials") == 0 && i + 1 < argc)
            trials = std::strtoul(argv[++i], nullptr, 10);
        else if (std::strcmp(argv[i], "--rates") == 0 && i + 1 < argc)
            wantedRates = argv[++i];
        else if (std::strcmp(argv[i], "--no-accuracy") == 0)
            accuracy = false;
        else if (std::strcmp(argv[i], "--accuracy-only") == 0)
            timing = false;
        else
            rest.push_back(argv[i]);
    }
    const HeldOut heldOut = readHeldOut(heldOutPath);
    const language::LanguageModel &model = language::LanguageModel::russian();
    std::printf("Language model: %zu bytes, trained on %s bytes\npackages: %s\nheld-out text: %zu bytes\n\n",
                language::embeddedRussianModel().size(), std::string(model.field("training bytes")).c_str(),
                std::string(model.field("packages")).c_str(), heldOut.text.size());

    if (accuracy)
        accuracyTables(heldOut, trials, wantedRates);
    if (!timing)
        return 0;

    const RecoveryCase small = recoveryCase(heldOut, 200, 200);
    const RecoveryCase letter = recoveryCase(heldOut, 2048, 200);
    const RecoveryCase large = recoveryCase(heldOut, 1 << 20, 8);
    benchmark::RegisterBenchmark("recover/200B", recoveryBench, &small);
    benchmark::RegisterBenchmark("recover/2KiB", recoveryBench, &letter);
    benchmark::RegisterBenchmark("recover/1MiB", recoveryBench, &large)->Unit(benchmark::kMillisecond);
    int restCount = static_cast<int>(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    if (benchmark::ReportUnrecognizedArguments(restCount, rest.data()))
        return 1;
    std::printf("\n");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\nSingle recoveries timed one by one in processor time (keys 1-40 codes, half Russian words):\n\n");
    std::printf("| text   | count | mean        | worst       |\n|--------|-------|-------------|-------------|\n");
    timedRecoveries("200 B", small);
    timedRecoveries("2 KiB", letter);
    timedRecoveries("1 MiB", large);
    return 0;
}
