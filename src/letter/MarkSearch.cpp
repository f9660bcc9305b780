#include "letter/MarkSearch.h"

#include "letter/LetterFormat.h"

#include <algorithm>

namespace letter {

std::optional<std::uint64_t> MarkSearch::find(std::string_view piece)
{
    constexpr std::size_t kHeld = kLetterMark.size() - 1;
    std::optional<std::uint64_t> found;
    // Only the piece's start joins what was held, so that a large piece is
    // not copied.
    const std::string joint = held_ + std::string(piece.substr(0, kHeld));
    if (const auto mark = joint.find(kLetterMark); mark != std::string::npos)
        found = searched_ - held_.size() + mark;
    else if (const auto inPiece = piece.find(kLetterMark); inPiece != std::string_view::npos)
        found = searched_ + inPiece;
    if (piece.size() >= kHeld) {
        held_.assign(piece.substr(piece.size() - kHeld));
    } else {
        held_.append(piece);
        held_.erase(0, held_.size() - std::min(held_.size(), kHeld));
    }
    searched_ += piece.size();
    return found;
}

} // namespace letter
