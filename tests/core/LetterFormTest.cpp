// The letter form as written: its exact text for the documented examples,
// Base64 against RFC 4648 and coreutils, the checksum against CRC-32's
// check value, and the shape of every line.

#include "cipher/KeyWordCipher.h"
#include "letter/Crc32.h"
#include "letter/Letter.h"
#include "support/EveryCode.h"
#include "support/RandomCodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

using letter::LineEnd;

// The Base64 lines of a letter written with LF line ends.
std::string base64Lines(const std::string &letterText)
{
    // The search for the line break begins at "Version: ", so the begin line's own break is passed
    // over. The result keeps the line ends, and is empty when the checksum line follows the
    // version directly. Base64 has no colon or space, so "Checksum: " cannot match inside it.
    const std::size_t start = letterText.find('\n', letterText.find("Version: ")) + 1;
    return letterText.substr(start, letterText.find("Checksum: ") - start);
}

// Codes 0..255 in order.
std::string everyByte()
{
    std::string bytes = testsupport::everyCode();
    bytes.insert(bytes.begin(), '\0');
    return bytes;
}

TEST(LetterForm, ExamplesOfTheFormatDescriptionAreWrittenExactly)
{
    // docs/letter-format.md: "Привет" encrypted with the key word "ключ".
    const std::string text = "\xCF\xF0\xE8\xE2\xE5\xF2";
    // Text and key are spelled as Windows-1251 codes, one byte a letter, so the six letters give
    // six cipher bytes.
    const std::string key = "\xEA\xEB\xFE\xF7";
    const std::string cipherBytes = cipher::transform(cipher::Direction::Encrypt, text, key);
    ASSERT_EQ(cipherBytes, "\xBA\xDC\xE7\xDA\xD0\xDE");
    // Six bytes are two whole groups, so there is no padding. BA DC E7 splits into the six-bit
    // values 46, 45, 51 and 39, which are "utzn".
    EXPECT_EQ(letter::writeLetter(cipherBytes, LineEnd::CrLf),
              "-----BEGIN KLOVERIN LETTER-----\r\n"
              "Version: 1\r\n"
              "utzn2tDe\r\n"
              "Checksum: 6D73F043\r\n"
              "-----END KLOVERIN LETTER-----\r\n");
    // Here the Base64 is broken after four characters and every line of the letter is quoted. The
    // checksum still holds because it covers the decoded bytes, not the characters that carry
    // them.
    EXPECT_EQ(letter::readLetter("Hello, here is the letter:\n"
                                 "> -----BEGIN KLOVERIN LETTER-----\n"
                                 "> Version: 1\n"
                                 "> utzn\n"
                                 "> 2tDe\n"
                                 "> Checksum: 6D73F043\n"
                                 "> -----END KLOVERIN LETTER-----\n"
                                 "--\n"
                                 "Ivan\n"),
              cipherBytes);
    // No bytes give no Base64 line at all, not an empty one, and the CRC-32 of nothing is 0.
    EXPECT_EQ(letter::writeLetter("", LineEnd::Lf),
              "-----BEGIN KLOVERIN LETTER-----\n"
              "Version: 1\n"
              "Checksum: 00000000\n"
              "-----END KLOVERIN LETTER-----\n");
    // A line of 76 characters carries 57 bytes, so 256 bytes fill four lines and leave 28. Those
    // make nine groups and one lone byte, FF, written "/w==".
    EXPECT_EQ(letter::writeLetter(everyByte(), LineEnd::Lf),
              "-----BEGIN KLOVERIN LETTER-----\n"
              "Version: 1\n"
              "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8gISIjJCUmJygpKissLS4vMDEyMzQ1Njc4\n"
              "OTo7PD0+P0BBQkNERUZHSElKS0xNTk9QUVJTVFVWV1hZWltcXV5fYGFiY2RlZmdoaWprbG1ub3Bx\n"
              "cnN0dXZ3eHl6e3x9fn+AgYKDhIWGh4iJiouMjY6PkJGSk5SVlpeYmZqbnJ2en6ChoqOkpaanqKmq\n"
              "q6ytrq+wsbKztLW2t7i5uru8vb6/wMHCw8TFxsfIycrLzM3Oz9DR0tPU1dbX2Nna29zd3t/g4eLj\n"
              "5OXm5+jp6uvs7e7v8PHy8/T19vf4+fr7/P3+/w==\n"
              "Checksum: 29058C73\n"
              "-----END KLOVERIN LETTER-----\n");
}

TEST(LetterForm, Base64IsThatOfRfc4648AndCoreutils)
{
    // RFC 4648, section 10.
    const std::vector<std::pair<std::string, std::string>> vectors = {
        {"", ""}, {"f", "Zg==\n"}, {"fo", "Zm8=\n"}, {"foo", "Zm9v\n"},
        {"foob", "Zm9vYg==\n"}, {"fooba", "Zm9vYmE=\n"}, {"foobar", "Zm9vYmFy\n"},
    };
    // Sizes 0 to 6 meet each remainder of division by three twice or more: remainder 1 ends in
    // "==", 2 in "=", and 0 has no padding.
    for (const auto &[bytes, encoded] : vectors) {
        EXPECT_EQ(base64Lines(letter::writeLetter(bytes, LineEnd::Lf)), encoded) << bytes;
        EXPECT_EQ(letter::readLetter(letter::writeLetter(bytes, LineEnd::Lf)), bytes);
    }
    // `printf` of the codes 0..255 piped to `base64 -w 76` (GNU coreutils 9.1),
    // lines of the alphabet's every character in each position of a group.
    const std::string coreutils =
        "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8gISIjJCUmJygpKissLS4vMDEyMzQ1Njc4\n"
        "OTo7PD0+P0BBQkNERUZHSElKS0xNTk9QUVJTVFVWV1hZWltcXV5fYGFiY2RlZmdoaWprbG1ub3Bx\n"
        "cnN0dXZ3eHl6e3x9fn+AgYKDhIWGh4iJiouMjY6PkJGSk5SVlpeYmZqbnJ2en6ChoqOkpaanqKmq\n"
        "q6ytrq+wsbKztLW2t7i5uru8vb6/wMHCw8TFxsfIycrLzM3Oz9DR0tPU1dbX2Nna29zd3t/g4eLj\n"
        "5OXm5+jp6uvs7e7v8PHy8/T19vf4+fr7/P3+/w==\n";
    EXPECT_EQ(base64Lines(letter::writeLetter(everyByte(), LineEnd::Lf)), coreutils);
    std::string reversed = everyByte();
    std::reverse(reversed.begin(), reversed.end());
    // Reversed, the zero code comes last and alone in its group, so a reader that dropped a
    // trailing zero byte would be caught here.
    EXPECT_EQ(letter::readLetter(letter::writeLetter(reversed, LineEnd::Lf)), reversed);
}

TEST(LetterForm, ChecksumIsCrc32)
{
    // The check value of CRC-32 (the one of ZIP and PNG).
    letter::Crc32 whole;
    whole.update("123456789", 9);
    EXPECT_EQ(whole.value(), 0xCBF43926u);
    letter::Crc32 pieces;
    pieces.update("1234", 4);
    // An empty piece, even with a null pointer, must leave the running value as it was between the
    // two real pieces.
    pieces.update(nullptr, 0);
    pieces.update("56789", 5);
    EXPECT_EQ(pieces.value(), 0xCBF43926u);
}

TEST(LetterForm, LinesAreAsciiOfAtMost76CharactersWithTheChosenLineEnd)
{
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(19);
    const std::string bytes = testsupport::randomBytes(random, 10000);
    for (const LineEnd lineEnd : {LineEnd::Lf, LineEnd::CrLf}) {
        const std::string text = letter::writeLetter(bytes, lineEnd);
        const std::string_view end = letter::lineEndText(lineEnd);
        std::size_t lines = 0;
        for (std::size_t at = 0; at < text.size(); ++lines) {
            const std::size_t next = text.find(end, at);
            // This has to stop the test: going on with npos would wrap the position around and cut
            // a line that is not there.
            ASSERT_NE(next, std::string::npos) << "the last line has no line end";
            const std::string_view line(text.data() + at, next - at);
            EXPECT_LE(line.size(), letter::kLineWidth);
            // A CR or LF left inside a line is below 0x20 and fails here, so line ends of the
            // other kind are caught too. Codes from 0x80 up fail whether char is signed or not.
            for (const char c : line)
                ASSERT_TRUE(c >= 0x20 && c < 0x7F) << "line " << lines + 1 << ": code " << int(c);
            at = next + end.size();
        }
        // begin, version, 13336 characters of Base64 (175 lines of 76 and
        // one of 36), checksum, end
        EXPECT_EQ(lines, 2 + 175 + 1 + 2);
    }
}

} // namespace
