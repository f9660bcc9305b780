// Which files opened as Windows-1251 are really UTF-16 or UTF-8: each kind
// of real letter is recognised, and no cipher text ever is, whatever its
// length and key.

#include "codepage/EncodingEvidence.h"
#include "codepage/Utf16.h"
#include "codepage/Utf8ToWindows1251.h"

#include "cipher/KeyWordCipher.h"
#include "support/CaseName.h"
#include "support/EveryCode.h"
#include "support/RandomCodes.h"
#include "support/Windows1251.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace {

using codepage::EncodingEvidence;
using testsupport::windows1251;
using namespace std::string_literals;
using namespace std::string_view_literals;

// UTF-16 with a mark, from a UTF-8 literal, in either order; `mark` false
// leaves it out.
std::string utf16(std::u16string_view text, codepage::ByteOrder order, bool mark = true)
{
    // Byte by byte, so the result does not depend on the byte order of the machine running the
    // test.
    std::string bytes;
    // Appends one unit, its low byte first in little-endian order: U+041F becomes 1F 04, or 04 1F
    // in big-endian.
    const auto put = [&](char16_t unit) {
        const char low = char(unit & 0xFF);
        const char high = char(unit >> 8);
        if (order == codepage::ByteOrder::LittleEndian)
            bytes += {low, high};
        else
            bytes += {high, low};
    };
    // The mark goes through put() like any other unit and so comes out as FF FE or FE FF, which is
    // what tells the orders apart.
    if (mark)
        put(u'\xFEFF');
    // Units are copied without checking surrogate pairs, which lets the cases below build
    // malformed texts.
    for (const char16_t unit : text)
        put(unit);
    return bytes;
}

constexpr auto LE = codepage::ByteOrder::LittleEndian;
constexpr auto BE = codepage::ByteOrder::BigEndian;

struct EvidenceCase {
    // Becomes part of the test's name through CaseName, so it must be unique within the suite and
    // use only letters, digits and underscores.
    std::string name;
    // Holds code 0 where a case needs it. Such literals carry the s suffix, because a string made
    // from a plain literal ends at its first 0.
    std::string bytes;
    EncodingEvidence expected;
};

class Evidence : public testing::TestWithParam<EvidenceCase> {};

TEST_P(Evidence, OfTheEncoding)
{
    EXPECT_EQ(codepage::encodingEvidence(GetParam().bytes), GetParam().expected);
}

// U+FEFF as UTF-8. It is a std::string so that + can join it to a literal.
const std::string kMarkUtf8 = "\xEF\xBB\xBF";

// Several cases stand in pairs on either side of a limit: three Russian letters are enough for
// UTF-8, two are not, yet after the mark even one is. For UTF-16 the mark alone is not enough, and
// neither is a text without it. The comma and line break in "Привет,\r\nмир" bring the zero bytes
// that "Привет" alone lacks. Literals such as u"a\xD83D" u"b" are split because the b would
// otherwise be read as one more hex digit.
INSTANTIATE_TEST_SUITE_P(
    Files, Evidence,
    testing::Values(
        EvidenceCase{"empty", "", EncodingEvidence::None},
        EvidenceCase{"ascii", "Hello, world!\r\n", EncodingEvidence::None},
        EvidenceCase{"windows1251_letter", windows1251("Привет, мир!\r\nКак дела?"), EncodingEvidence::None},
        EvidenceCase{"windows1251_yo_after_letters", windows1251("ёжик Ёлкин"), EncodingEvidence::None},
        EvidenceCase{"every_code", testsupport::everyCode(), EncodingEvidence::None},
        EvidenceCase{"utf8_letter", "Привет, мир!\r\nКак дела?", EncodingEvidence::Utf8},
        EvidenceCase{"utf8_letter_with_mark", kMarkUtf8 + "Привет", EncodingEvidence::Utf8},
        EvidenceCase{"utf8_yo", "Ёж и ёлка", EncodingEvidence::Utf8},
        EvidenceCase{"utf8_with_signs", "«Цена письма» — 5 € № 3", EncodingEvidence::Utf8},
        EvidenceCase{"utf8_three_letters", "abc где", EncodingEvidence::Utf8},
        EvidenceCase{"utf8_two_letters_short_of_evidence", "Да", EncodingEvidence::None},
        EvidenceCase{"utf8_two_letters_after_the_mark", kMarkUtf8 + "Да", EncodingEvidence::Utf8},
        EvidenceCase{"utf8_one_letter_after_the_mark", kMarkUtf8 + "Я", EncodingEvidence::Utf8},
        EvidenceCase{"utf8_mark_without_letters", kMarkUtf8 + "abc", EncodingEvidence::None},
        EvidenceCase{"utf8_more_other_characters_than_letters", "Мир 中文中文", EncodingEvidence::None},
        EvidenceCase{"utf8_letters_then_a_malformed_byte", "Привет\xD0", EncodingEvidence::None},
        EvidenceCase{"utf8_letters_with_code_0", "Привет\0мир"s, EncodingEvidence::None},
        EvidenceCase{"utf16le", utf16(u"Привет,\r\nмир", LE), EncodingEvidence::Utf16},
        EvidenceCase{"utf16be", utf16(u"Hi", BE), EncodingEvidence::Utf16},
        EvidenceCase{"utf16le_surrogate_pair", utf16(u"a\U0001F600b", LE), EncodingEvidence::Utf16},
        EvidenceCase{"utf16le_mark_only", utf16(u"", LE), EncodingEvidence::None},
        EvidenceCase{"utf16le_without_mark", utf16(u"Hi", LE, false), EncodingEvidence::None},
        EvidenceCase{"utf16le_odd_length", utf16(u"Hi", LE) + "x", EncodingEvidence::None},
        EvidenceCase{"utf16le_lone_high_surrogate", utf16(u"a\xD83D" u"b", LE), EncodingEvidence::None},
        EvidenceCase{"utf16le_lone_low_surrogate", utf16(u"a\xDE00" u"b", LE), EncodingEvidence::None},
        // "Ü" big-endian, 00 DC, is a lone low surrogate in the other order.
        EvidenceCase{"utf16_mark_of_the_other_order", utf16(u"aÜ", BE).replace(0, 2, "\xFF\xFE"),
                     EncodingEvidence::None},
        // No code 0 at all: nothing tells it from a cipher text that starts
        // with "яю", so it stays bytes.
        EvidenceCase{"utf16le_letters_only", utf16(u"Привет", LE), EncodingEvidence::None},
        EvidenceCase{"binary_with_zeros", "MZ\x90\0\x03\0\0\0"s, EncodingEvidence::None}),
    testsupport::CaseName());

// The cipher texts Kloverin saves open byte for byte: none of them, of any
// length under any key, is taken for another encoding.
TEST(EvidenceOfCipherTexts, NeverFound)
{
    std::mt19937 random(20);
    // Draws single bytes, each equally likely. The alphabet must not be empty, since size() - 1
    // would wrap round.
    const auto pick = [&random](std::string_view alphabet, std::size_t length) {
        std::uniform_int_distribution<std::size_t> at(0, alphabet.size() - 1);
        std::string text;
        for (std::size_t i = 0; i < length; ++i)
            text += alphabet[at(random)];
        return text;
    };
    const std::string latin = "abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ .,!?0123456789\r\n";
    // Converted first, so that each letter is one byte. From the UTF-8 literal, pick() would draw
    // halves of letters.
    const std::string russian = windows1251("абвгдеёжзийклмнопрстуфхцчшщъыьэюя АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ .,!?\r\n");
    std::size_t checked = 0;
    // Each length from 1 to 40, then every thirteenth up to 300 (53, 66 and so on): 60 lengths.
    // Short texts get the closer look, as few bytes can look like another encoding by chance.
    for (std::size_t length = 1; length <= 300; length += length < 40 ? 1 : 13) {
        for (int round = 0; round < 300; ++round) {
            const std::size_t keyLength = std::uniform_int_distribution<std::size_t>(1, 12)(random);
            // Three kinds of key meet three kinds of text, nine pairs a round. Letters under a key
            // of letters give far less even codes than random ones do.
            const std::string keys[] = {testsupport::randomCodes(random, keyLength), pick(latin, keyLength),
                                        pick(russian, keyLength)};
            const std::string texts[] = {testsupport::randomCodes(random, length), pick(latin, length),
                                         pick(russian, length)};
            for (const std::string &key : keys) {
                for (const std::string &text : texts) {
                    const std::string encrypted = cipher::transform(cipher::Direction::Encrypt, text, key);
                    // Stops at the first find and prints both key and text, enough to repeat the
                    // case by itself.
                    ASSERT_EQ(codepage::encodingEvidence(encrypted), EncodingEvidence::None)
                        << "key " << testing::PrintToString(key) << ", text " << testing::PrintToString(text);
                    ++checked;
                }
            }
        }
    }
    // Every code under every one-character key.
    for (int code = 1; code <= 255; ++code) {
        const std::string encrypted =
            cipher::transform(cipher::Direction::Encrypt, testsupport::everyCode(), std::string(1, char(code)));
        ASSERT_EQ(codepage::encodingEvidence(encrypted), EncodingEvidence::None) << "key code " << code;
    }
    // Makes sure the loops above really ran: 60 lengths, 300 rounds and 9 pairs make 162000
    // checks. The one-character keys are not counted. Cutting the lengths or rounds well down
    // means lowering this number too.
    EXPECT_GT(checked, std::size_t(100000));
}

struct Utf16Case {
    std::string name;
    std::string bytes;
    std::string text;
    // Characters, not units, that Windows-1251 has no code for and that became "?". A surrogate
    // pair counts once.
    std::uint64_t replaced;
    // Counted in bytes of the UTF-16 input, mark included, not in characters of the text: in
    // "ab\0c" the 0 comes after 2 bytes of mark and 4 of letters, at 6.
    std::optional<std::uint64_t> codeZeroOffset;
};

class Utf16Reading : public testing::TestWithParam<Utf16Case> {};

TEST_P(Utf16Reading, GivesWindows1251)
{
    const Utf16Case &c = GetParam();
    // No byte order is passed in: the reading takes it from the mark, and without one reads
    // little-endian, as the third case shows. The mark itself does not appear in the text.
    const codepage::ConvertedText reading = codepage::windows1251FromUtf16(c.bytes);
    EXPECT_EQ(reading.text, c.text);
    EXPECT_EQ(reading.replaced, c.replaced);
    EXPECT_EQ(reading.codeZeroOffset, c.codeZeroOffset);
}

// The sv suffix on the texts with code 0 keeps what follows the 0, which a view made from a plain
// literal would lose. The expected text keeps it too: the reading reports the 0 but does not cut
// there.
INSTANTIATE_TEST_SUITE_P(
    Texts, Utf16Reading,
    testing::Values(
        Utf16Case{"little_endian", utf16(u"Привет,\r\nмир", LE), windows1251("Привет,\r\nмир"), 0, std::nullopt},
        Utf16Case{"big_endian", utf16(u"Ёлка № 1 — 5 €", BE), windows1251("Ёлка № 1 — 5 €"), 0, std::nullopt},
        Utf16Case{"without_mark_little_endian", utf16(u"Да", LE, false), windows1251("Да"), 0, std::nullopt},
        Utf16Case{"characters_without_a_code", utf16(u"a中b", LE), "a?b", 1, std::nullopt},
        Utf16Case{"a_surrogate_pair_is_one_character", utf16(u"a\U0001F600b\U0001F600", LE), "a?b?", 2,
                  std::nullopt},
        Utf16Case{"code_0_offset_counts_the_mark", utf16(u"ab\0c"sv, LE), "ab\0c"s, 0, 6},
        Utf16Case{"code_0_first_big_endian", utf16(u"\0a"sv, BE), "\0a"s, 0, 2}),
    testsupport::CaseName());

TEST(Utf16Writing, IsNotepadsUnicodeAndReadsBack)
{
    const std::string written = codepage::utf16FromWindows1251(windows1251("Яa"));
    // The mark, then U+042F as 2F 04 and "a" as 61 00. The literal is split so that "a" is not
    // taken into the \x04 escape, and the s suffix keeps the final 0.
    EXPECT_EQ(written, "\xFF\xFE\x2F\x04" "a\0"s);
    // Takes every code out to UTF-16 and back, so two codes written as the same character would
    // show up as a difference.
    const codepage::ConvertedText back = codepage::windows1251FromUtf16(codepage::utf16FromWindows1251(testsupport::everyCode()));
    EXPECT_EQ(back.text, testsupport::everyCode());
    EXPECT_EQ(back.replaced, 0U);
}

// Offsets count bytes from the start of the mark and name the first byte of the bad unit. In "a",
// D83D, "b" the mark takes 0 and 1 and "a" takes 2 and 3, which gives 4.
TEST(Utf16Faults, NameTheFirstBadByte)
{
    EXPECT_EQ(codepage::firstMalformedUtf16(utf16(u"ab", LE), LE), std::nullopt);
    EXPECT_EQ(codepage::firstMalformedUtf16(utf16(u"a\xD83D" u"b", LE), LE), std::optional<std::uint64_t>(4));
    EXPECT_EQ(codepage::firstMalformedUtf16(utf16(u"ab\xDE00", BE), BE), std::optional<std::uint64_t>(6));
    // A high surrogate at the very end has no unit after it to pair with and is reported at its
    // own place. The odd byte below has the same offset, being half a unit after two whole
    // letters.
    EXPECT_EQ(codepage::firstMalformedUtf16(utf16(u"ab\xD83D", LE), LE), std::optional<std::uint64_t>(6));
    EXPECT_EQ(codepage::firstMalformedUtf16(utf16(u"ab", LE) + "x", LE), std::optional<std::uint64_t>(6));
}

} // namespace
