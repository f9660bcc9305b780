// The code page's two conversions on any bytes: every 8-bit text becomes
// valid UTF-8 and comes back unchanged, and UTF-8 is taken without a
// replacement only when it is valid and then comes back unchanged too.

#include "codepage/Utf8ToWindows1251.h"
#include "codepage/Windows1251.h"
#include "FuzzCheck.h"
#include "Utf8Reference.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

// The number of characters, or nothing when the bytes are not UTF-8.
std::optional<std::size_t> strictUtf8Length(std::string_view bytes)
{
    std::size_t characters = 0;
    for (std::size_t i = 0; i < bytes.size(); ++characters) {
        const fuzzreference::Piece piece = fuzzreference::next(bytes.substr(i));
        if (piece.malformed)
            return std::nullopt;
        i += piece.length;
    }
    return characters;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);

    // The bytes as an 8-bit text.
    const std::string utf8 = codepage::utf8FromWindows1251(bytes);
    require(strictUtf8Length(utf8) == size);
    const auto back = codepage::windows1251FromUtf8(utf8);
    require(back.replaced == 0);
    require(back.text == bytes);

    // The bytes as UTF-8 from outside.
    const auto converted = codepage::windows1251FromUtf8(bytes, '?');
    const auto characters = strictUtf8Length(bytes);
    require(converted.text.size() <= size);
    require(converted.replaced <= converted.text.size());
    if (characters)
        require(converted.text.size() == *characters);
    if (converted.replaced == 0) {
        require(characters.has_value());
        require(codepage::utf8FromWindows1251(converted.text) == bytes);
    } else {
        // Whatever was kept still converts back to the same codes.
        require(codepage::windows1251FromUtf8(codepage::utf8FromWindows1251(converted.text)).text
              == converted.text);
    }
    return 0;
}
