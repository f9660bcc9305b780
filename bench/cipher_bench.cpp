// Throughput of the cipher loops next to memcpy of the same size, measured in
// the same run, so the ratio says how close the cipher gets to the memory
// bandwidth the machine has at that moment.
//
// After the usual table it prints one line per cipher case:
//   ratio encrypt 64MiB key7: 0.83
// (cipher bytes per second / memcpy bytes per second).

#include "CipherStream.h"
#include "RandomCodes.h"
#include "Utf8ToWindows1251.h"
#include "Windows1251.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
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

struct CipherCase {
    std::string label; // "encrypt 64MiB key7"
    std::string copyName;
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
        const auto copyRate = collector.bytesPerSecond.find(c.copyName);
        if (cipherRate == collector.bytesPerSecond.end() || copyRate == collector.bytesPerSecond.end())
            continue; // left out by --benchmark_filter
        std::printf("ratio %s: %.2f\n", c.label.c_str(), cipherRate->second / copyRate->second);
    }
    return 0;
}
