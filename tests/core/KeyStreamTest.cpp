// The key word repeated along the text: where each key code lands.

#include "cipher/CipherStream.h"
#include "cipher/KeyWordCipher.h"
#include "support/CipherReference.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

struct StreamCase {
    const char *name;
    const char *key;
    std::size_t length;
    const char *expected;
};

class KeyStream : public testing::TestWithParam<StreamCase> {};

TEST_P(KeyStream, RepeatsTheKeyFromTheFirstPositionAndCutsIt)
{
    const StreamCase &c = GetParam();
    EXPECT_EQ(testsupport::keyStream(c.key, c.length), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, KeyStream,
    testing::Values(StreamCase{"KeyLongerThanTextIsCut", "abcdef", 4, "abcd"},
                    StreamCase{"KeyAsLongAsText", "abcd", 4, "abcd"},
                    StreamCase{"KeyRepeatedAndCut", "abc", 7, "abcabca"},
                    StreamCase{"OneCharacterKey", "k", 5, "kkkkk"},
                    StreamCase{"ZeroLength", "abc", 0, ""}),
    testsupport::CaseName());

TEST(KeyStreamLineBreaks, CrAndLfTakeKeyPositionsAndTheKeyDoesNotRestart)
{
    // a+x b+y CR+z LF+x c+y d+z; had the key restarted after the break,
    // "c" would take "x" (99+120=219) instead of "y" (99+121=220).
    EXPECT_EQ(testsupport::keyStream("xyz", 6), "xyzxyz");
    EXPECT_EQ(testsupport::encrypt("ab\r\ncd", "xyz"), "\xD9\xDB\x87\x82\xDC\xDE");
    EXPECT_EQ(testsupport::decrypt("\xD9\xDB\x87\x82\xDC\xDE", "xyz"), "ab\r\ncd");
}

TEST(KeyStreamEmptyKey, IsRejectedByEveryForm)
{
    EXPECT_THROW(testsupport::keyStream("", 3), std::invalid_argument);
    EXPECT_THROW(testsupport::keyStream("", 0), std::invalid_argument);
    EXPECT_THROW(testsupport::encrypt("text", ""), std::invalid_argument);
    EXPECT_THROW(testsupport::decrypt("text", ""), std::invalid_argument);
    EXPECT_THROW(cipher::CipherStream(cipher::Direction::Encrypt, ""), std::invalid_argument);
}

} // namespace
