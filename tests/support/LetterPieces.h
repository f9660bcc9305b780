#pragma once

// The letter writer and reader fed a text in pieces, as a stream brings it:
// the sizes given, then the rest in one piece. Whatever the cuts, the
// result must be that of the whole text in one call. Each output buffer
// has exactly the room the class asks for, so the sanitizers see an overrun.

#include "letter/LetterReader.h"
#include "letter/LetterWriter.h"

#include <algorithm>
#include <memory>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

inline std::vector<std::string_view> cutInPieces(std::string_view text, const std::vector<std::size_t> &sizes)
{
    std::vector<std::string_view> pieces;
    for (const std::size_t size : sizes) {
        const std::size_t taken = std::min(size, text.size());
        pieces.push_back(text.substr(0, taken));
        text.remove_prefix(taken);
    }
    pieces.push_back(text);
    return pieces;
}

inline std::string writeLetterInPieces(std::string_view bytes, letter::LineEnd lineEnd,
                                       const std::vector<std::size_t> &sizes)
{
    letter::LetterWriter writer(lineEnd);
    std::string text;
    for (const std::string_view piece : cutInPieces(bytes, sizes)) {
        const auto out = std::make_unique<char[]>(letter::LetterWriter::maxWritten(piece.size()));
        text.append(out.get(), writer.write(piece.data(), piece.size(), out.get()));
    }
    const auto out = std::make_unique<char[]>(letter::LetterWriter::kMaxFinish);
    text.append(out.get(), writer.finish(out.get()));
    return text;
}

// Throws letter::LetterFailure.
inline std::string readLetterInPieces(std::string_view text, const std::vector<std::size_t> &sizes)
{
    letter::LetterReader reader;
    std::string bytes;
    for (const std::string_view piece : cutInPieces(text, sizes)) {
        const auto out = std::make_unique<char[]>(piece.size() + letter::LetterReader::kExtraRoom);
        bytes.append(out.get(), reader.read(piece.data(), piece.size(), out.get()));
    }
    reader.finish();
    return bytes;
}

} // namespace testsupport
