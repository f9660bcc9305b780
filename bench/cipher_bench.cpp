// Throughput of the cipher loops next to memcpy of the same size, measured in
// the same run, so the ratio says how close the cipher gets to the memory
// bandwidth the machine has at that moment; and of the letter form next to
// memcpy and next to the raw form's cipher loop.
//
// After the usual table it prints one line per case:
//   ratio encrypt 64MiB key7: 0.83
// (the case's bytes per second / those of memcpy, or for the letter form
// with the cipher, / those of the cipher alone: "vs encrypt").

#include "cipher/CipherStream.h"
#include "codepage/Utf8ToWindows1251.h"
#include "codepage/Windows1251.h"
#include "letter/Letter.h"
#include "letter/LetterReader.h"
#include "letter/LetterWriter.h"
#include "support/RandomCodes.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr std::size_t kMiB = std::size_t{1} << 20;
constexpr std::size_t kSizesMiB[] = {1, 64};
constexpr std::size_t kKeyLengths[] = {1, 7, 64};

// Codes 1..255, as a text from a pane; fixed seeds keep runs comparable.
std::string randomCodes(std::size_t length, std::uint32_t seed)
{
    std::mt19937 random(seed);
    return testsupport::randomCodes(random, length);
}

const std::string &textOfSize(std::size_t size)
{
    static std::map<std::size_t, std::string> texts;
    auto found = texts.find(size);
    if (found == texts.end())
        found = texts.emplace(size, randomCodes(size, static_cast<std::uint32_t>(size))).first;
    return found->second;
}

void setThroughput(benchmark::State &state, std::size_t size)
{
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(size));
}

void copyBench(benchmark::State &state, std::size_t size)
{
    const std::string &in = textOfSize(size);
    std::string out(size, '\0');
    for (auto _ : state) {
        std::memcpy(out.data(), in.data(), size);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    setThroughput(state, size);
}

// Out of place into a buffer already touched, like the memcpy beside it.
void cipherBench(benchmark::State &state, cipher::Direction direction, std::size_t size,
                 std::size_t keyLength)
{
    const std::string &in = textOfSize(size);
    std::string out(size, '\0');
    cipher::CipherStream stream(direction, randomCodes(keyLength, 42));
    for (auto _ : state) {
        stream.process(in.data(), out.data(), size);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    setThroughput(state, size);
}

// The UTF-8 form of the random codes (about half of them two or three bytes
// long) back into codes, in the command line's 1 MiB reads; bytes counted
// are those of the UTF-8.
void utf8DecodeBench(benchmark::State &state, std::size_t size)
{
    constexpr std::size_t kRead = kMiB;
    const std::string utf8 = codepage::utf8FromWindows1251(textOfSize(size));
    std::string out(kRead + codepage::Utf8ToWindows1251::kMaxPending, '\0');
    for (auto _ : state) {
        using codepage::Utf8ToWindows1251;
        Utf8ToWindows1251 decoder(Utf8ToWindows1251::Policy::Stop, Utf8ToWindows1251::Policy::Stop);
        for (std::size_t at = 0; at < utf8.size(); at += kRead)
            decoder.convert(utf8.data() + at, std::min(kRead, utf8.size() - at), out.data());
        decoder.finish(out.data());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    setThroughput(state, utf8.size());
}

// The codes into UTF-8, as decrypting to UTF-8 writes them; bytes counted
// are those of the codes.
void utf8EncodeBench(benchmark::State &state, std::size_t size)
{
    const std::string &in = textOfSize(size);
    std::string out(3 * size, '\0');
    for (auto _ : state) {
        benchmark::DoNotOptimize(codepage::utf8FromWindows1251(in.data(), in.size(), out.data()));
        benchmark::ClobberMemory();
    }
    setThroughput(state, size);
}

// The letter form as kloverin-cli streams it, in 1 MiB pieces: cipher bytes
// into the letter's text (with the cipher first, as encrypting to a letter
// does), and back (with the cipher after). Bytes counted are cipher bytes,
// the same as for the raw form.
constexpr std::size_t kPiece = kMiB;
constexpr std::size_t kLetterKeyLength = 7;

void letterWriteBench(benchmark::State &state, std::size_t size, bool encrypt)
{
    std::string in = textOfSize(size);
    const auto out = std::make_unique<char[]>(letter::LetterWriter::maxWritten(kPiece));
    char ending[letter::LetterWriter::kMaxFinish];
    cipher::CipherStream stream(cipher::Direction::Encrypt, randomCodes(kLetterKeyLength, 42));
    for (auto _ : state) {
        letter::LetterWriter writer(letter::LineEnd::Lf);
        for (std::size_t at = 0; at < size; at += kPiece) {
            const std::size_t n = std::min(kPiece, size - at);
            if (encrypt)
                stream.process(in.data() + at, in.data() + at, n);
            benchmark::DoNotOptimize(writer.write(in.data() + at, n, out.get()));
            benchmark::ClobberMemory();
        }
        benchmark::DoNotOptimize(writer.finish(ending));
    }
    setThroughput(state, size);
}

void letterReadBench(benchmark::State &state, std::size_t size, bool decrypt)
{
    const std::string text = letter::writeLetter(textOfSize(size), letter::LineEnd::Lf);
    const auto out = std::make_unique<char[]>(kPiece + letter::LetterReader::kExtraRoom);
    cipher::CipherStream stream(cipher::Direction::Decrypt, randomCodes(kLetterKeyLength, 42));
    for (auto _ : state) {
        letter::LetterReader reader;
        for (std::size_t at = 0; at < text.size(); at += kPiece) {
            const std::size_t n = reader.read(text.data() + at, std::min(kPiece, text.size() - at), out.get());
            if (decrypt)
                stream.process(out.get(), out.get(), n);
            benchmark::ClobberMemory();
        }
        reader.finish();
    }
    setThroughput(state, size);
}

struct CipherCase {
    std::string label;         // "encrypt 64MiB key7"
    std::string referenceName; // the benchmark it is compared with
};

// Passes everything to the console table and keeps each run's throughput.
class ThroughputCollector : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, so that a saved log has plain lines.
    ThroughputCollector() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            const auto counter = run.counters.find("bytes_per_second");
            if (run.run_type == Run::RT_Iteration && !run.error_occurred && counter != run.counters.end())
                bytesPerSecond[run.benchmark_name()] = counter->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    std::map<std::string, double> bytesPerSecond;
};

} // namespace

int main(int argc, char **argv)
{
    std::vector<std::pair<std::string, CipherCase>> cases; // benchmark name -> case
    for (const std::size_t sizeMiB : kSizesMiB) {
        const std::size_t size = sizeMiB * kMiB;
        const std::string sizeLabel = std::to_string(sizeMiB) + "MiB";
        const std::string copyName = "memcpy/" + sizeLabel;
        benchmark::RegisterBenchmark(copyName.c_str(), copyBench, size);
        for (const auto &[direction, directionLabel] :
             {std::pair{cipher::Direction::Encrypt, "encrypt"}, std::pair{cipher::Direction::Decrypt, "decrypt"}}) {
            for (const std::size_t keyLength : kKeyLengths) {
                const std::string keyLabel = "key" + std::to_string(keyLength);
                const std::string name = std::string(directionLabel) + "/" + sizeLabel + "/" + keyLabel;
                benchmark::RegisterBenchmark(name.c_str(), cipherBench, direction, size, keyLength);
                cases.push_back({name, {std::string(directionLabel) + " " + sizeLabel + " " + keyLabel, copyName}});
            }
        }
        const std::string encodeName = "utf8-encode/" + sizeLabel;
        benchmark::RegisterBenchmark(encodeName.c_str(), utf8EncodeBench, size);
        cases.push_back({encodeName, {"utf8-encode " + sizeLabel, copyName}});
        const std::string decodeName = "utf8-decode/" + sizeLabel;
        benchmark::RegisterBenchmark(decodeName.c_str(), utf8DecodeBench, size);
        cases.push_back({decodeName, {"utf8-decode " + sizeLabel, copyName}});

        const std::string keyLabel = "key" + std::to_string(kLetterKeyLength);
        for (const bool withCipher : {false, true}) {
            const std::string writeName = (withCipher ? "encrypt-letter/" : "letter-write/") + sizeLabel;
            const std::string readName = (withCipher ? "letter-decrypt/" : "letter-read/") + sizeLabel;
            benchmark::RegisterBenchmark(writeName.c_str(), letterWriteBench, size, withCipher);
            benchmark::RegisterBenchmark(readName.c_str(), letterReadBench, size, withCipher);
            if (withCipher) {
                cases.push_back({writeName, {"encrypt-letter " + sizeLabel + " vs encrypt " + keyLabel,
                                             "encrypt/" + sizeLabel + "/" + keyLabel}});
                cases.push_back({readName, {"letter-decrypt " + sizeLabel + " vs decrypt " + keyLabel,
                                            "decrypt/" + sizeLabel + "/" + keyLabel}});
            } else {
                cases.push_back({writeName, {"letter-write " + sizeLabel, copyName}});
                cases.push_back({readName, {"letter-read " + sizeLabel, copyName}});
            }
        }
    }

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    ThroughputCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();

    std::printf("\n");
    for (const auto &[name, c] : cases) {
        const auto cipherRate = collector.bytesPerSecond.find(name);
        const auto referenceRate = collector.bytesPerSecond.find(c.referenceName);
        if (cipherRate == collector.bytesPerSecond.end() || referenceRate == collector.bytesPerSecond.end())
            continue; // left out by --benchmark_filter
        std::printf("ratio %s: %.2f\n", c.label.c_str(), cipherRate->second / referenceRate->second);
    }
    return 0;
}
