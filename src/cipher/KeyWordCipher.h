#pragma once

// The key-word cipher: every code of an 8-bit text is shifted by the code of
// the key word's character at the same position, the key word repeated along
// the text without regard to lines. Sums and differences wrap by 255, not 256.
//
// Texts are 8-bit strings (Windows-1251 for the program); a text never holds
// code 0, and neither rule produces code 0 from a text code 1..255.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace cipher {

using Code = std::uint8_t;

enum class Direction { Encrypt, Decrypt };

// A sum above 255 wraps by 255: 256 gives 1, 510 gives 255.
constexpr Code encryptCode(Code text, Code key) noexcept
{
    const int sum = text + key;
    return static_cast<Code>(sum <= 255 ? sum : sum - 255);
}

// A difference of 0 or below wraps by 255, so 0 gives 255 and -1 gives 254.
// Mapping 0 to 255 (not to code 0) is what makes decryption undo encryption
// for every text code 1..255, the letter "я" (255) included.
constexpr Code decryptCode(Code text, Code key) noexcept
{
    const int difference = text - key;
    return static_cast<Code>(difference <= 0 ? difference + 255 : difference);
}

// The whole-text form: one pass, the result has the text's length. The key
// must not be empty (std::invalid_argument otherwise).
std::string transform(Direction direction, std::string_view text, std::string_view key);

} // namespace cipher
