#pragma once

// A text converted into Windows-1251 from another encoding, with what the
// conversion had to change and what the caller must tell the user about.

#include <cstdint>
#include <optional>
#include <string>

namespace codepage {

struct ConvertedText {
    std::string text; // Windows-1251
    // Characters Windows-1251 lacks (and, where the conversion replaces
    // them, malformed sequences), each now the replacement code.
    std::uint64_t replaced = 0;
    // Where the input's first code 0 is, as an offset in the input: no pane
    // can hold it.
    std::optional<std::uint64_t> codeZeroOffset;
};

} // namespace codepage
