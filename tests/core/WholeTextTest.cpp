// The one-pass forms on whole texts: the per-code rules with the key word
// repeated from the text's first position and cut at its end.

#include "cipher/CipherStream.h"
#include "cipher/KeyWordCipher.h"
#include "support/CaseName.h"
#include "support/CipherReference.h"
#include "support/RandomCodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <stdexcept>
#include <string>

namespace {

struct WorkedExample {
    const char *name;
    std::string text;
    std::string key;
    std::string encrypted;
};

class WholeTextExample : public testing::TestWithParam<WorkedExample> {};

TEST_P(WholeTextExample, EncryptsToTheHandComputedTextAndBack)
{
    const WorkedExample &e = GetParam();
    EXPECT_EQ(testsupport::encrypt(e.text, e.key), e.encrypted);
    EXPECT_EQ(testsupport::decrypt(e.encrypted, e.key), e.text);
}

INSTANTIATE_TEST_SUITE_P(
    ByHand, WholeTextExample,
    testing::Values(
        // H+a=72+97=169, i+b=105+98=203, !+a=33+97=130: no wrap.
        WorkedExample{"Ascii", "Hi!", "ab", "\xA9\xCB\x82"},
        // "Привет" under "ключ": 207+234=441-255=186, 240+235=475-255=220,
        // 232+254=486-255=231, 226+247=473-255=218, 229+234=463-255=208,
        // 242+235=477-255=222.
        WorkedExample{"Cyrillic", "\xCF\xF0\xE8\xE2\xE5\xF2", "\xEA\xEB\xFE\xF7",
                      "\xBA\xDC\xE7\xDA\xD0\xDE"},
        // 1+254=255 stays, 128+128=256 gives 1, "я"+"я"=510 gives 255.
        WorkedExample{"WrapEdges", "\x01\x80\xFF", "\xFE\x80\xFF", "\xFF\x01\xFF"},
        // a+16=113, b+16=114, 245+16=261-255=6.
        WorkedExample{"OneCharacterKey", "ab\xF5", "\x10", "qr\x06"},
        // The key is cut at the text's end: a+1, b+2.
        WorkedExample{"KeyLongerThanText", "ab", "\x01\x02\x03\x04", "bd"},
        // a+x b+y CR+z LF+x c+y d+z: CR and LF take key positions and the key
        // runs on across the break; restarted after it, "c" would take "x"
        // (99+120=219) instead of "y" (99+121=220).
        WorkedExample{"LineBreaksTakeKeyPositions", "ab\r\ncd", "xyz", "\xD9\xDB\x87\x82\xDC\xDE"}),
    testsupport::CaseName());

TEST(WholeText, EmptyKeyIsRejected)
{
    EXPECT_THROW(testsupport::encrypt("text", ""), std::invalid_argument);
    EXPECT_THROW(testsupport::decrypt("text", ""), std::invalid_argument);
    EXPECT_THROW(cipher::CipherStream(cipher::Direction::Encrypt, ""), std::invalid_argument);
}

TEST(WholeText, ResultHasTheTextsLengthAndNoCode0AndDecryptsBack)
{
    std::mt19937 random(20240611);
    for (const std::size_t length : {0u, 1u, 15u, 16u, 17u, 63u, 4095u, 4096u, 4097u, 100000u}) {
        const std::string text = testsupport::randomCodes(random, length);
        const std::string key = testsupport::randomCodes(random, 1 + length % 37);
        const std::string encrypted = testsupport::encrypt(text, key);
        const std::string decrypted = testsupport::decrypt(text, key);
        EXPECT_EQ(encrypted.size(), length);
        EXPECT_EQ(decrypted.size(), length);
        EXPECT_EQ(std::count(encrypted.begin(), encrypted.end(), '\0'), 0) << length;
        EXPECT_EQ(std::count(decrypted.begin(), decrypted.end(), '\0'), 0) << length;
        EXPECT_EQ(testsupport::decrypt(encrypted, key), text) << length;
    }
}

} // namespace
