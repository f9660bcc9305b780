// What a strong letter's key costs: the time Argon2id takes to derive it at
// the default cost and around it, and the peak memory the process reached
// (getrusage's maxrss, which only grows: the costs run in the order of
// their memory). docs/letter-format.md holds the figures that chose the
// default.
//
//   build/bench/strong_cost_bench --benchmark_min_time=3

#include "strong/Cost.h"
#include "strong/DerivedKey.h"
#include "strong/StrongHeader.h"

#include <benchmark/benchmark.h>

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

} // namespace

BENCHMARK_MAIN();
