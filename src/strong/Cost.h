#pragma once

// The cost of deriving a strong letter's key from its key word with
// Argon2id: the memory it fills and the passes it makes over it. The letter
// states it, so that a later version can raise the default and still read
// older letters. docs/letter-format.md gives the figures and how they were
// measured.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace strong {

struct Cost {
    std::uint32_t memoryKiB = 0; // Argon2's m, in KiB
    std::uint32_t passes = 0;    // Argon2's t

    bool operator==(const Cost &) const = default;
};

// What a new letter costs unless asked for more: the most memory and
// passes that keep the derivation at about a second of processor time on a
// two-core machine (docs/letter-format.md, "The cost").
inline constexpr Cost kDefaultCost{256 * 1024, 3};
// Never gone below, in writing or in reading: a letter that states less was
// not written by Кловерин. Letters of the earlier default (128 MiB, 2
// passes) lie above it.
inline constexpr Cost kMinimumCost{64 * 1024, 2};
// Never gone above: a letter that states more is refused before any memory
// is taken, so that a hostile one costs at most a few seconds and no more
// memory than a small computer spares.
inline constexpr Cost kCeilingCost{512 * 1024, 4};
// The processor time a derivation at kDefaultCost took on the machine that
// chose it, in milliseconds: what expectedDerivationMilliseconds scales.
inline constexpr double kDefaultCostMilliseconds = 1150;

enum class CostCheck { Fine, BelowMinimum, AboveCeiling };

// Where `cost` stands against the minimum and the ceiling: above the ceiling
// if either of its figures is, below the minimum otherwise if either is.
CostCheck checkCost(const Cost &cost) noexcept;

// Whether a letter stating `cost` asks for more than a new letter costs
// (more memory or more passes than kDefaultCost): the programs tell the
// user so before they pay it, since a letter from outside states what it
// likes up to the ceiling.
bool costAboveDefault(const Cost &cost) noexcept;
// About how long deriving a key at `cost` takes, in milliseconds of
// processor time on a machine like the one that measured the default:
// kDefaultCostMilliseconds scaled by memory times passes, Argon2id's work.
// The first pass, which also takes the memory, costs more than the others,
// so this rather overstates a cost of many passes.
double expectedDerivationMilliseconds(const Cost &cost) noexcept;

// The cost line's value: "m=65536, t=3".
std::string costText(const Cost &cost);
// The value of a cost line, written exactly as costText writes it (decimal
// numbers without leading zeros); nothing for anything else.
std::optional<Cost> parseCostText(std::string_view text);

} // namespace strong
