// The code page's two conversions on any bytes: every 8-bit text becomes
// valid UTF-8 and comes back unchanged, and UTF-8 is taken without a
// replacement only when it is valid and then comes back unchanged too.

#include "FuzzCheck.h"
#include "Utf8ToWindows1251.h"
#include "Windows1251.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Strict UTF-8 written apart from the code under test: shortest forms only,
// no surrogates, nothing above U+10FFFF. The number of characters, or
// nothing when the bytes are not UTF-8.
std::optional<std::size_t> strictUtf8Length(std::string_view bytes)
{
    std::size_t characters = 0;
    for (std::size_t i = 0; i < bytes.size(); ++characters) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        std::size_t length;
        char32_t value;
        char32_t minimum;
        if (lead < 0x80) {
            length = 1, value = lead, minimum = 0;
        } else if (lead >= 0xC0 && lead <= 0xDF) {
            length = 2, value = lead & 0x1Fu, minimum = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3, value = lead & 0x0Fu, minimum = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF7) {
            length = 4, value = lead & 0x07u, minimum = 0x10000;
        } else {
            return std::nullopt;
        }
        if (bytes.size() - i < length)
            return std::nullopt;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80)
                return std::nullopt;
            value = (value << 6) | (next & 0x3Fu);
        }
        if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            return std::nullopt;
        i += length;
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
