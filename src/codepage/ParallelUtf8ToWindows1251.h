#pragma once

// Utf8ToWindows1251 for large chunks on a processor with more than one core:
// the second half of a chunk is decoded on a helper thread while this one
// decodes the first. The halves are joined only where the first ended on a
// character's end, where a converter started afresh at the second half is
// in exactly the state the first half left; otherwise the second half is
// decoded again after the first. So the codes, and the fault and its offset
// (the first half's wins), are those of Utf8ToWindows1251 for any input.

#include "Utf8ToWindows1251.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace codepage {

class HelperThread;

class ParallelUtf8ToWindows1251 {
public:
    // Room past `size` that `out` of convert() needs.
    static constexpr std::size_t kExtraRoom = 2 * Utf8ToWindows1251::kMaxPending;
    // Chunks shorter than this are decoded on this thread alone: waking the
    // helper would cost more than it saves.
    static constexpr std::size_t kSmallestSplit = std::size_t(64) << 10;

    // `threads`: at most how many to use (0: as many as the processor has
    // cores, up to two).
    explicit ParallelUtf8ToWindows1251(Utf8ToWindows1251::Unmappable unmappable, unsigned threads = 0);
    ~ParallelUtf8ToWindows1251();
    ParallelUtf8ToWindows1251(const ParallelUtf8ToWindows1251 &) = delete;
    ParallelUtf8ToWindows1251 &operator=(const ParallelUtf8ToWindows1251 &) = delete;

    // As Utf8ToWindows1251::convert, with room for size + kExtraRoom at `out`.
    std::size_t convert(const char *in, std::size_t size, char *out);
    void finish() const { decoder_.finish(); }
    std::uint64_t replaced() const noexcept { return decoder_.replaced(); }

private:
    Utf8ToWindows1251 decoder_;
    std::unique_ptr<HelperThread> helper_; // none: one thread
};

} // namespace codepage
