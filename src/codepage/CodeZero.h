#pragma once

// Where a text given to a pane ends: at its first code 0, as the system's
// clipboard text and its edit controls' text do. Every way text reaches a
// pane (writing, typing, pasting, dropping) keeps only what comes before it,
// so "a\0b" gives "a" whichever way it came. (kloverin-cli refuses a code 0
// instead: a file is not the user's typing, and a shortened result would go
// unnoticed.)

#include <cstddef>
#include <optional>
#include <string_view>

namespace codepage {

// Where the text's first code 0 is, if it holds one.
constexpr std::optional<std::size_t> firstCodeZero(std::string_view text) noexcept
{
    if (const std::size_t zero = text.find('\0'); zero != std::string_view::npos)
        return zero;
    return std::nullopt;
}

constexpr std::string_view upToCodeZero(std::string_view text) noexcept
{
    return text.substr(0, firstCodeZero(text).value_or(text.size()));
}

// The same for UTF-16, as the system's clipboard and Qt's strings hold it.
constexpr std::u16string_view upToCodeZero(std::u16string_view text) noexcept
{
    return text.substr(0, text.find(u'\0'));
}

} // namespace codepage
