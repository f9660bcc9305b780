// The two per-code rules, checked both in their scalar form and through the
// vectorised whole-text path, which must agree with them code for code.

#include "cipher/KeyWordCipher.h"
#include "support/CaseName.h"
#include "support/CipherReference.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using cipher::Code;
using cipher::Direction;

std::string codes(std::size_t count, Code code)
{
    return std::string(count, static_cast<char>(code));
}

struct CodeCase {
    const char *name;
    Direction direction;
    Code text;
    Code key;
    Code expected;
};

class CipherCode : public testing::TestWithParam<CodeCase> {};

TEST_P(CipherCode, ScalarAndWholeTextRulesGiveTheExpectedCode)
{
    const CodeCase &c = GetParam();
    EXPECT_EQ(testsupport::applyCode(c.direction, c.text, c.key), c.expected);

    // 67 positions: a full vector body plus a scalar tail.
    const std::string result = cipher::transform(c.direction, codes(67, c.text), codes(1, c.key));
    EXPECT_EQ(result, codes(67, c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Rules, CipherCode,
    testing::Values(
        CodeCase{"SumBelow255IsKept", Direction::Encrypt, 10, 20, 30},
        CodeCase{"SumOf255Gives255", Direction::Encrypt, 100, 155, 255},
        CodeCase{"SumOf256Gives1", Direction::Encrypt, 200, 56, 1},
        CodeCase{"SumOf510Gives255", Direction::Encrypt, 255, 255, 255},
        CodeCase{"SumOf257Gives2", Direction::Encrypt, 128, 129, 2},
        CodeCase{"PositiveDifferenceIsKept", Direction::Decrypt, 200, 50, 150},
        CodeCase{"DifferenceOfMinus1Gives254", Direction::Decrypt, 100, 101, 254},
        CodeCase{"DifferenceOf0Gives255", Direction::Decrypt, 100, 100, 255},
        CodeCase{"DifferenceOf0For255Gives255", Direction::Decrypt, 255, 255, 255},
        CodeCase{"DifferenceOfMinus254Gives1", Direction::Decrypt, 1, 255, 1}),
    testsupport::CaseName());

TEST(CipherCodeKey255, LeavesEveryTextCodeUnchanged)
{
    for (int t = 1; t <= 255; ++t) {
        const auto text = static_cast<Code>(t);
        EXPECT_EQ(cipher::encryptCode(text, 255), text) << "text code " << t;
        EXPECT_EQ(cipher::decryptCode(text, 255), text) << "text code " << t;
    }
}

// So every key code is a shift of its own: the key recovery tries each.
TEST(CipherCodeText255, GivesTheKeyCodeForEveryKeyCode)
{
    for (int k = 1; k <= 255; ++k)
        EXPECT_EQ(cipher::encryptCode(255, static_cast<Code>(k)), k) << "key code " << k;
}

// Every (text code, key code) pair with codes 1..255, laid out as one text
// whose position a*255 + b holds text code a+1 under key code b+1: the key
// word is simply the codes 1..255 in order.
class AllCodePairs : public testing::Test {
protected:
    static constexpr int kCodes = 255;

    static Code textCodeAt(std::size_t i) { return static_cast<Code>(i / kCodes + 1); }
    static Code keyCodeAt(std::size_t i) { return static_cast<Code>(i % kCodes + 1); }

    void SetUp() override
    {
        for (int k = 1; k <= kCodes; ++k)
            key.push_back(static_cast<char>(k));
        for (std::size_t i = 0; i < std::size_t{kCodes} * kCodes; ++i)
            text.push_back(static_cast<char>(textCodeAt(i)));
    }

    std::string key;
    std::string text;
};

TEST_F(AllCodePairs, DecryptUndoesEncryptAndEncryptNeverGivesCode0)
{
    const std::string encrypted = testsupport::encrypt(text, key);
    ASSERT_EQ(encrypted.size(), text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Code t = textCodeAt(i);
        const Code k = keyCodeAt(i);
        const Code c = cipher::encryptCode(t, k);
        ASSERT_NE(c, 0) << "t=" << int(t) << " k=" << int(k);
        ASSERT_EQ(cipher::decryptCode(c, k), t) << "t=" << int(t) << " k=" << int(k);
        ASSERT_EQ(static_cast<Code>(encrypted[i]), c) << "t=" << int(t) << " k=" << int(k);
    }
    EXPECT_EQ(testsupport::decrypt(encrypted, key), text);
}

TEST_F(AllCodePairs, EncryptUndoesDecrypt)
{
    // Decrypting is a permutation of 1..255 too, so a text that was never
    // encrypted still comes back after decrypt then encrypt.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Code d = cipher::decryptCode(textCodeAt(i), keyCodeAt(i));
        ASSERT_NE(d, 0);
        ASSERT_EQ(cipher::encryptCode(d, keyCodeAt(i)), textCodeAt(i));
    }
    EXPECT_EQ(testsupport::encrypt(testsupport::decrypt(text, key), key), text);
}

} // namespace
