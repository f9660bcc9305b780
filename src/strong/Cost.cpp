/*
 * Holds the rules for a cost: its bounds, its expected time and its one written form. Parsing
 * checks only the spelling, so "m=1, t=1" parses and it is checkCost that finds it below the
 * minimum.
 */
#include "strong/Cost.h"

#include <charconv>

namespace strong {
namespace {

// A decimal number without a sign or leading zeros, at the start of `text`,
// which it leaves after the number.
std::optional<std::uint32_t> takeNumber(std::string_view &text)
{
    std::size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9')
        ++digits;
    // "0" is a number but "064" is not, so each value has a single spelling.
    if (digits == 0 || (digits > 1 && text[0] == '0'))
        return std::nullopt;
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + digits, value);
    // Digits too many for 32 bits, such as 4294967296, are refused here rather than wrapped round.
    if (error != std::errc() || end != text.data() + digits)
        return std::nullopt;
    text.remove_prefix(digits);
    return value;
}

bool takeWord(std::string_view &text, std::string_view word)
{
    if (!text.starts_with(word))
        return false;
    text.remove_prefix(word.size());
    return true;
}

} // namespace

CostCheck checkCost(const Cost &cost) noexcept
{
    // The ceiling goes first: 1 GiB with 1 pass breaks both bounds and is reported as above the
    // ceiling.
    if (cost.memoryKiB > kCeilingCost.memoryKiB || cost.passes > kCeilingCost.passes)
        return CostCheck::AboveCeiling;
    if (cost.memoryKiB < kMinimumCost.memoryKiB || cost.passes < kMinimumCost.passes)
        return CostCheck::BelowMinimum;
    return CostCheck::Fine;
}

bool costAboveDefault(const Cost &cost) noexcept
{
    // Either figure is enough: 64 MiB with 4 passes counts as above the default, though its memory
    // times passes is less.
    return cost.memoryKiB > kDefaultCost.memoryKiB || cost.passes > kDefaultCost.passes;
}

double expectedDerivationMilliseconds(const Cost &cost) noexcept
{
    // Multiplied as doubles, since the product of two 32-bit figures may not fit in 32 bits. At
    // the ceiling the work is 8/3 of the default's, which gives about 3067 ms.
    const auto work = [](const Cost &c) { return double(c.memoryKiB) * double(c.passes); };
    return kDefaultCostMilliseconds * work(cost) / work(kDefaultCost);
}

std::string costText(const Cost &cost)
{
    return "m=" + std::to_string(cost.memoryKiB) + ", t=" + std::to_string(cost.passes);
}

std::optional<Cost> parseCostText(std::string_view text)
{
    Cost cost;
    if (!takeWord(text, "m="))
        return std::nullopt;
    const auto memory = takeNumber(text);
    if (!memory || !takeWord(text, ", t="))
        return std::nullopt;
    const auto passes = takeNumber(text);
    // Text left over after the passes, even one blank, makes the whole value invalid.
    if (!passes || !text.empty())
        return std::nullopt;
    cost.memoryKiB = *memory;
    cost.passes = *passes;
    return cost;
}

} // namespace strong
