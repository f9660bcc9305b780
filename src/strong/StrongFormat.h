#pragma once

// The fixed figures of a strong letter and of a strong file, shared by the
// writer, the reader, the letter form and the tests. docs/letter-format.md
// describes both forms in full.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace strong {

// The text is encrypted in chunks of this many bytes (the last one shorter),
// each followed by its tag, so that any size streams in bounded memory.
inline constexpr std::size_t kChunkSize = std::size_t(64) << 10;
// What secretstream adds to a chunk (its tag), and the header it starts with.
inline constexpr std::size_t kChunkOverhead = 17;
inline constexpr std::size_t kStreamHeaderSize = 24;
// A chunk as it is stored: the bytes of a full chunk and its tag.
inline constexpr std::size_t kSealedChunkSize = kChunkSize + kChunkOverhead;
inline constexpr std::size_t kSaltSize = 16;
inline constexpr std::size_t kKeySize = 32;

// The one method there is: Argon2id for the key, XChaCha20-Poly1305
// secretstream in chunks of kChunkSize for the text. A strong letter's
// version and header lines are the letter form's (letter/LetterFormat.h).
inline constexpr std::string_view kMethodName = "argon2id-xchacha20poly1305";

// A strong file starts with these eight bytes, then its version and method
// bytes, the cost and the salt: the binary header.
inline constexpr std::string_view kMagic = "KLOVERIN";
inline constexpr std::uint8_t kFileVersion = 2;
inline constexpr std::uint8_t kMethodCode = 1;
inline constexpr std::size_t kBinaryHeaderSize = kMagic.size() + 1 + 1 + 4 + 4 + kSaltSize;

// The size of the content of a text of `textSize` bytes: the stream header,
// and each chunk with its tag (an empty text has one chunk too).
constexpr std::size_t contentSize(std::size_t textSize) noexcept
{
    const std::size_t chunks = textSize == 0 ? 1 : (textSize + kChunkSize - 1) / kChunkSize;
    return kStreamHeaderSize + textSize + kChunkOverhead * chunks;
}

} // namespace strong
