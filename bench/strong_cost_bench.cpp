// What a strong letter's key costs: the time Argon2id takes to derive it at
// the default cost and around it, and the peak memory the process reached
// (getrusage's maxrss, which only grows: the costs run in the order of
// their memory). docs/letter-format.md holds the figures that chose the
// default. Also the speed of sealing and opening the content in memory,
// libsodium's XChaCha20-Poly1305 with little around it: the floor that
// kloverin-cli's strong files can reach (bench/strong_bench.sh).
//
//   build/bench/strong_cost_bench --benchmark_min_time=3

#include "strong/Cost.h"
#include "strong/DerivedKey.h"
#include "strong/StrongHeader.h"
#include "strong/StrongReader.h"
#include "strong/StrongWriter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#ifndef _WIN32
#include <sys/resource.h>
#endif

namespace {

void deriveKey(benchmark::State &state)
{
    const strong::Cost cost{static_cast<std::uint32_t>(state.range(0)) * 1024,
                            static_cast<std::uint32_t>(state.range(1))};
    const strong::StrongHeader header = strong::newHeader(cost);
    for (auto _ : state) {
        strong::DerivedKey key("ключевое слово", header);
        benchmark::DoNotOptimize(key.bytes());
    }
#ifndef _WIN32
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
#endif
    state.counters["default"] = cost == strong::kDefaultCost ? 1 : 0;
}

// Memory in MiB, passes.
BENCHMARK(deriveKey)
    ->ArgNames({"MiB", "passes"})
    ->Args({64, 2})
    ->Args({64, 3})
    ->Args({64, 4})
    ->Args({128, 2})
    ->Args({128, 3})
    ->Args({256, 2})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

constexpr std::size_t kTextSize = std::size_t(64) << 20;

const strong::StrongHeader &contentHeader()
{
    static const strong::StrongHeader header = strong::newHeader(strong::kMinimumCost);
    return header;
}

std::shared_ptr<const strong::DerivedKey> contentKey()
{
    static const auto key = std::make_shared<const strong::DerivedKey>("ключевое слово", contentHeader());
    return key;
}

std::string sealed(const std::string &text)
{
    strong::StrongWriter writer(contentKey(), contentHeader());
    std::string content;
    writer.write(text.data(), text.size(), content);
    writer.finish(content);
    return content;
}

// In pieces of 1 MiB, as kloverin-cli reads.
void sealContent(benchmark::State &state)
{
    const std::string text(kTextSize, 'a');
    std::string content;
    for (auto _ : state) {
        strong::StrongWriter writer(contentKey(), contentHeader());
        for (std::size_t at = 0; at < text.size(); at += std::size_t(1) << 20) {
            content.clear();
            writer.write(text.data() + at, std::size_t(1) << 20, content);
        }
        writer.finish(content);
        benchmark::DoNotOptimize(content.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kTextSize));
}
BENCHMARK(sealContent)->Unit(benchmark::kMillisecond);

void openContent(benchmark::State &state)
{
    const std::string content = sealed(std::string(kTextSize, 'a'));
    std::string text;
    for (auto _ : state) {
        strong::StrongReader reader(contentKey(), contentHeader());
        for (std::size_t at = 0; at < content.size(); at += std::size_t(1) << 20) {
            text.clear();
            reader.read(content.data() + at, std::min(std::size_t(1) << 20, content.size() - at), text);
        }
        reader.finish(text);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kTextSize));
}
BENCHMARK(openContent)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
