#pragma once

// The characters the letter reader passes over at line starts and ends.

namespace letter {

inline bool isLineBreak(char c) noexcept
{
    return c == '\n' || c == '\r';
}

// Spaces and tabs: added and removed at line ends by mail programs.
inline bool isBlank(char c) noexcept
{
    return c == ' ' || c == '\t';
}

// What a reply puts before each quoted line: "> ", "> > ", ">>".
inline bool isQuotingPrefix(char c) noexcept
{
    return isBlank(c) || c == '>';
}

} // namespace letter
