// What a strong letter's key costs: the time Argon2id takes to derive it at
// the default cost and around it, up to the ceiling, and the peak memory the
// process reached (getrusage's maxrss, which only grows: the costs run in
// the order of their memory). Beside them age's passphrase default, scrypt
// with N = 2^18, r = 8, p = 1 (256 MiB), measured the same way, as the
// figure a user already waits for. Wall and processor time both: the
// machine it chose the default on is shared. docs/letter-format.md holds the
// figures that chose the default and the ceiling. Also the speed of sealing and opening the content in memory,
// libsodium's XChaCha20-Poly1305 with little around it: the floor that
// kloverin-cli's strong files can reach (bench/strong_bench.sh).
//
//   build/bench/strong_cost_bench --benchmark_min_time=3
//   build/bench/strong_cost_bench --benchmark_filter='deriveKey|scrypt'

#include "strong/Cost.h"
#include "strong/DerivedKey.h"
#include "strong/StrongHeader.h"
#include "strong/StrongReader.h"
#include "strong/StrongWriter.h"

#include <benchmark/benchmark.h>
#include <sodium.h>

#include <algorithm>
#include <memory>
#include <string>

#ifndef _WIN32
#include <sys/resource.h>
#endif

namespace {

// Through crypto_pwhash as DerivedKey calls it, so that costs beyond the
// ceiling, which DerivedKey refuses, are measured too.
void deriveKey(benchmark::State &state)
{
    const strong::Cost cost{static_cast<std::uint32_t>(state.range(0)) * 1024,
                            static_cast<std::uint32_t>(state.range(1))};
    const strong::StrongHeader header = strong::newHeader(cost);
    const std::string keyWord = "ключевое слово";
    unsigned char key[strong::kKeySize];
    for (auto _ : state) {
        if (crypto_pwhash(key, sizeof key, keyWord.data(), keyWord.size(), header.salt.data(), cost.passes,
                          std::size_t(cost.memoryKiB) * 1024, crypto_pwhash_ALG_ARGON2ID13)
            != 0)
            state.SkipWithError("not enough memory");
        benchmark::DoNotOptimize(key);
    }
#ifndef _WIN32
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
#endif
    state.counters["default"] = cost == strong::kDefaultCost ? 1 : 0;
    state.counters["ceiling"] = cost == strong::kCeilingCost ? 1 : 0;
}

// Memory in MiB, passes.
BENCHMARK(deriveKey)
    ->ArgNames({"MiB", "passes"})
    ->Args({64, 2})
    ->Args({128, 2})
    ->Args({128, 3})
    ->Args({256, 2})
    ->Args({256, 3})
    ->Args({256, 4})
    ->Args({512, 2})
    ->Args({512, 3})
    ->Args({512, 4})
    ->Args({1024, 2})
    ->Args({1024, 3})
    ->Args({1024, 4})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// age's passphrase default, through libsodium's scrypt: only for the
// comparison, no letter uses it. After the Argon2id rows, so that its peak
// memory is read against theirs.
void scryptAgeDefault(benchmark::State &state)
{
    constexpr std::uint64_t kN = std::uint64_t(1) << 18;
    constexpr std::uint32_t kR = 8;
    constexpr std::uint32_t kP = 1;
    const std::string password = "ключевое слово";
    const unsigned char salt[16] = {};
    unsigned char key[32];
    if (sodium_init() < 0)
        state.SkipWithError("libsodium does not start");
    for (auto _ : state) {
        if (crypto_pwhash_scryptsalsa208sha256_ll(reinterpret_cast<const std::uint8_t *>(password.data()),
                                                  password.size(), salt, sizeof salt, kN, kR, kP, key, sizeof key)
            != 0)
            state.SkipWithError("scrypt failed: not enough memory");
        benchmark::DoNotOptimize(key);
    }
    state.counters["MiB"] = static_cast<double>(128 * kR * kN >> 20);
}
BENCHMARK(scryptAgeDefault)->Unit(benchmark::kMillisecond)->UseRealTime();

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
