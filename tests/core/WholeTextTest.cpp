// The one-pass forms on whole texts.

#include "cipher/KeyWordCipher.h"
#include "support/CipherReference.h"
#include "support/RandomCodes.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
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
        WorkedExample{"WrapEdges", "\x01\x80\xFF", "\xFE\x80\xFF", "\xFF\x01\xFF"}),
    testsupport::CaseName());

TEST(WholeText, OneCharacterKeyShiftsEveryCodeByIt)
{
    std::string text;
    for (int t = 1; t <= 255; ++t)
        text.push_back(static_cast<char>(t));
    const std::string encrypted = testsupport::encrypt(text, "\x10");
    ASSERT_EQ(encrypted.size(), text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Codes up to 239 move up by 16; from 240 on they wrap to 1..16.
        const int t = static_cast<unsigned char>(text[i]);
        EXPECT_EQ(static_cast<unsigned char>(encrypted[i]), t <= 239 ? t + 16 : t - 239);
    }
}

TEST(WholeText, TextFullOfYaSurvivesTheRoundTrip)
{
    // "я" is 0xFF: the code whose sum with the key wraps to the key itself,
    // and whose decryption is a difference of exactly 0.
    const std::string text(10000, '\xFF');
    for (const std::string key : {"\x01", "\xFF", "\xEA\xEB\xFE\xF7", "a"}) {
        const std::string encrypted = testsupport::encrypt(text, key);
        EXPECT_EQ(encrypted.size(), text.size());
        EXPECT_EQ(testsupport::decrypt(encrypted, key), text) << "key of " << key.size();
    }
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
