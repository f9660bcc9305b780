#pragma once

// Where a letter's mark (kLetterMark) stands in a text read piece after
// piece, also where a cut between pieces splits it: for a letter further
// on than it is looked for, which raw decryption would turn into garbage.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace letter {

class MarkSearch {
public:
    // The offset of the mark, counted from the first piece's start, where
    // it ends in `piece`; nothing otherwise.
    std::optional<std::uint64_t> find(std::string_view piece);

private:
    std::string held_; // the end of what was searched, where a mark may have begun
    std::uint64_t searched_ = 0;
};

} // namespace letter
