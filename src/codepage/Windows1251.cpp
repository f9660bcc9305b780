#include "codepage/Windows1251.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace codepage {
namespace {

// Codes 0x80..0xFF; codes below 0x80 are ASCII.
constexpr std::array<char16_t, 128> kUpperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // B8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, // C0
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, // C8
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, // D0
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, // D8
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, // E0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, // E8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, // F0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F, // F8
};

// Every character of the code page is in the Basic Multilingual Plane, so
// the reverse direction is one table over it; 0 marks "no code" (U+0000
// itself is handled apart).
struct ReverseTable {
    std::array<std::uint8_t, 0x10000> codes{};
    ReverseTable()
    {
        for (unsigned code = 1; code < 256; ++code)
            codes[toUnicode(static_cast<unsigned char>(code))] = static_cast<std::uint8_t>(code);
    }
};

const ReverseTable &reverseTable()
{
    static const ReverseTable table;
    return table;
}

// Four bytes, so that a sequence is stored with one move: the byte after it
// is overwritten by the next one.
struct Utf8Sequence {
    char bytes[4];
    std::uint8_t length;
};

std::size_t appendUtf8(char32_t c, char *out) noexcept
{
    if (c < 0x80) {
        out[0] = static_cast<char>(c);
        return 1;
    }
    if (c < 0x800) {
        out[0] = static_cast<char>(0xC0 | (c >> 6));
        out[1] = static_cast<char>(0x80 | (c & 0x3F));
        return 2;
    }
    out[0] = static_cast<char>(0xE0 | (c >> 12));
    out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (c & 0x3F));
    return 3;
}

struct Utf8Table {
    std::array<Utf8Sequence, 256> sequences{};
    Utf8Table()
    {
        for (unsigned code = 0; code < 256; ++code) {
            auto &sequence = sequences[code];
            sequence.length = static_cast<std::uint8_t>(
                appendUtf8(toUnicode(static_cast<unsigned char>(code)), sequence.bytes));
        }
    }
};

const Utf8Table &utf8Table()
{
    static const Utf8Table table;
    return table;
}

} // namespace

char32_t toUnicode(unsigned char code) noexcept
{
    return code < 0x80 ? char32_t(code) : char32_t(kUpperHalf[code - 0x80]);
}

std::optional<unsigned char> fromUnicode(char32_t character) noexcept
{
    if (character == 0)
        return 0;
    if (character >= 0x10000)
        return std::nullopt;
    const std::uint8_t code = reverseTable().codes[character];
    if (code == 0)
        return std::nullopt;
    return code;
}

const unsigned char *codesOfBasicPlane() noexcept
{
    return reverseTable().codes.data();
}

std::size_t utf8FromWindows1251(const char *text, std::size_t size, char *out) noexcept
{
    const auto &table = utf8Table();
    char *const begin = out;
    // The four bytes stored for code i end at most at 3 * i + 4, within the
    // room for 3 * size while a code follows; the last code gets three.
    for (std::size_t i = 0; i + 1 < size; ++i) {
        const auto &sequence = table.sequences[static_cast<unsigned char>(text[i])];
        std::memcpy(out, sequence.bytes, 4);
        out += sequence.length;
    }
    if (size > 0) {
        const auto &sequence = table.sequences[static_cast<unsigned char>(text[size - 1])];
        std::memcpy(out, sequence.bytes, 3);
        out += sequence.length;
    }
    return std::size_t(out - begin);
}

std::string utf8FromWindows1251(std::string_view text)
{
    std::string utf8(text.size() * 3, '\0');
    utf8.resize(utf8FromWindows1251(text.data(), text.size(), utf8.data()));
    return utf8;
}

} // namespace codepage
