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

// What a new letter costs unless asked for more: measured to stay within
// about a second on a two-core machine.
inline constexpr Cost kDefaultCost{128 * 1024, 2};
// Never gone below, in writing or in reading: a letter that states less was
// not written by Кловерин.
inline constexpr Cost kMinimumCost{64 * 1024, 2};
// Never gone above: a letter that states more is refused before any memory
// is taken, so that a hostile one cannot exhaust the computer.
inline constexpr Cost kCeilingCost{1024 * 1024, 10};

enum class CostCheck { Fine, BelowMinimum, AboveCeiling };

// Where `cost` stands against the minimum and the ceiling: above the ceiling
// if either of its figures is, below the minimum otherwise if either is.
CostCheck checkCost(const Cost &cost) noexcept;

// The cost line's value: "m=65536, t=3".
std::string costText(const Cost &cost);
// The value of a cost line, written exactly as costText writes it (decimal
// numbers without leading zeros); nothing for anything else.
std::optional<Cost> parseCostText(std::string_view text);

} // namespace strong
