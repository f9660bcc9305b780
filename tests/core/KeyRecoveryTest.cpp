// The key recovery finds the key word from the cipher text alone: key
// lengths from 1, keys that repeat themselves, keys with "я" (which shifts
// by nothing), random codes, Russian words, texts in capitals, with CR LF
// or LF line breaks; says when a text is too short; keeps a long text's
// key recovery bounded; and re-solves for a length or around fixed codes.

#include "keyrecovery/KeyRecovery.h"
#include "support/CaseName.h"
#include "support/CipherReference.h"
#include "support/RandomCodes.h"
#include "support/RussianTexts.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using keyrecovery::RecoveredKey;
using keyrecovery::KeyRecovery;
using testsupport::capitals;
using testsupport::windows1251;
using testsupport::windows1251Text;

std::string letter(bool crlf = true) { return windows1251Text(testsupport::kLetterUtf8, crlf); }
std::string story(bool crlf = true) { return windows1251Text(testsupport::kStoryUtf8, crlf); }

std::string randomKey(std::uint32_t seed, std::size_t length)
{
    std::mt19937 random(seed);
    return testsupport::randomCodes(random, length);
}

struct RecoveryCase {
    std::string name;
    std::string text;
    std::string key;
    std::string expected; // the key's shortest period
};

std::vector<RecoveryCase> recoveryCases()
{
    return {
        {"OneCode", letter(), windows1251("к"), windows1251("к")},
        {"TwoCodes", story(false), windows1251("ой"), windows1251("ой")},
        {"ThreeCodes", letter(false), windows1251("кот"), windows1251("кот")},
        {"RepeatingKeyIsItsPeriod", story(), windows1251("абаб"), windows1251("аб")},
        {"ThriceRepeatedKey", letter(), windows1251("мирмирмир"), windows1251("мир")},
        {"KeyYaAloneChangesNothing", letter(), windows1251("я"), windows1251("я")},
        {"KeyWithYa", story(), windows1251("моя земля"), windows1251("моя земля")},
        {"KeyOfCodes255And1", letter(false), "\xFF\x01\xFF\x02", "\xFF\x01\xFF\x02"},
        {"RandomCodes7", story(), randomKey(7, 7), randomKey(7, 7)},
        {"RandomCodes16", letter(), randomKey(16, 16), randomKey(16, 16)},
        {"RandomCodes24", letter(false), randomKey(24, 24), randomKey(24, 24)},
        {"RussianWord", letter(), windows1251("пароль"), windows1251("пароль")},
        {"RussianPhrase", story(), windows1251("секретное слово"), windows1251("секретное слово")},
        {"WordsCapitalsAndDigits", letter(), windows1251("Весна 2024!"), windows1251("Весна 2024!")},
        {"LatinKey", story(false), "password", "password"},
        {"CapitalsText", capitals(letter()), windows1251("ключ"), windows1251("ключ")},
        {"CapitalsTextRandomKey", capitals(story()), randomKey(12, 12), randomKey(12, 12)},
        {"CapitalsTextLfPhrase", capitals(letter(false)), windows1251("старый дом"), windows1251("старый дом")},
    };
}

class KnownKeys : public testing::TestWithParam<RecoveryCase> {};

TEST_P(KnownKeys, FindsTheKeyThatDecryptsTheText)
{
    const RecoveryCase &c = GetParam();
    const std::string cipherText = testsupport::encrypt(c.text, c.key);
    const RecoveredKey found = KeyRecovery(cipherText).recover();
    ASSERT_EQ(found.status, keyrecovery::Status::Ok);
    EXPECT_EQ(found.key, c.expected);
    EXPECT_EQ(testsupport::decrypt(cipherText, found.key), c.text);
    EXPECT_TRUE(found.explained);
    EXPECT_FALSE(found.tooShort);
    EXPECT_FALSE(found.sampled);
}

INSTANTIATE_TEST_SUITE_P(KeyRecovery, KnownKeys, testing::ValuesIn(recoveryCases()), testsupport::CaseName());

struct ShortTextCase {
    std::string name;
    std::size_t size;
    std::string key;
};

class ShortText : public testing::TestWithParam<ShortTextCase> {};

// 50 to 100 bytes cannot show a key of a dozen codes or more: the result
// says so, and asks for more than the text has.
TEST_P(ShortText, IsTooShortForALongKey)
{
    const ShortTextCase &c = GetParam();
    const RecoveredKey found = KeyRecovery(testsupport::encrypt(letter().substr(0, c.size), c.key)).recover();
    ASSERT_EQ(found.status, keyrecovery::Status::Ok);
    EXPECT_TRUE(found.tooShort);
    EXPECT_GT(found.bytesNeeded, c.size);
    EXPECT_EQ(found.bytesNeeded % found.bytesPerKeyCode, 0u);
}

INSTANTIATE_TEST_SUITE_P(KeyRecovery, ShortText,
                         testing::Values(ShortTextCase{"FiftyBytesPhrase", 50, windows1251("секретное слово")},
                                         ShortTextCase{"SeventyBytesRandom14", 70, randomKey(14, 14)},
                                         ShortTextCase{"HundredBytesRandom20", 100, randomKey(20, 20)},
                                         ShortTextCase{"HundredBytesWords", 100, windows1251("зеленая лампа у окна")}),
                         testsupport::CaseName());

TEST(KeyRecovery, ShortTextIsEnoughForAShortKey)
{
    const std::string text = story().substr(0, 80);
    const RecoveredKey found = KeyRecovery(testsupport::encrypt(text, windows1251("кот"))).recover();
    EXPECT_EQ(found.key, windows1251("кот"));
    EXPECT_FALSE(found.tooShort);
    EXPECT_EQ(found.bytesNeeded, 3 * found.bytesPerKeyCode);
}

// A text of megabytes is recovered from a sample that says so, and the key
// comes out right.
TEST(KeyRecovery, LongTextIsSampledAndStillSolved)
{
    std::string text;
    for (int chapter = 1; text.size() < 3'000'000; ++chapter)
        text += windows1251("Глава ") + std::to_string(chapter) + "\r\n" + (chapter % 2 ? letter() : story());
    const std::string key = randomKey(37, 37);
    const RecoveredKey found = KeyRecovery(testsupport::encrypt(text, key)).recover();
    EXPECT_EQ(found.key, key);
    EXPECT_TRUE(found.sampled);
    EXPECT_EQ(found.textSize, text.size());
    EXPECT_LE(found.sampleSize, keyrecovery::Options{}.sampleLimit);
    EXPECT_FALSE(found.tooShort);
}

TEST(KeyRecovery, EachPositionListsItsBestCandidatesAndEachLengthItsScore)
{
    const std::string key = windows1251("лето");
    const std::string cipherText = testsupport::encrypt(story(), key);
    const RecoveredKey found = KeyRecovery(cipherText).recover();
    ASSERT_EQ(found.positions.size(), key.size());
    for (std::size_t i = 0; i < key.size(); ++i) {
        const keyrecovery::KeyPosition &position = found.positions[i];
        EXPECT_EQ(position.code, static_cast<unsigned char>(key[i]));
        EXPECT_FALSE(position.fixed);
        ASSERT_GE(position.candidates.size(), 5u);
        EXPECT_EQ(position.candidates[0].code, position.code);
        EXPECT_EQ(position.candidates[0].bitsBehindBest, 0);
        std::set<int> codes;
        for (std::size_t c = 0; c < position.candidates.size(); ++c) {
            codes.insert(position.candidates[c].code);
            if (c > 0) {
                EXPECT_LE(position.candidates[c].bitsBehindBest, position.candidates[c - 1].bitsBehindBest);
            }
        }
        EXPECT_EQ(codes.size(), position.candidates.size());
        EXPECT_GT(position.confidence, 0.99) << "a long text leaves no doubt";
        EXPECT_GT(position.leadBits, 10);
    }
    ASSERT_EQ(found.lengths.size(), 64u);
    for (std::size_t i = 0; i < found.lengths.size(); ++i)
        EXPECT_EQ(found.lengths[i].length, i + 1);
    EXPECT_GT(found.lengths[3].bitsPerCode, 1.0);
    EXPECT_LT(found.lengths[4].bitsPerCode, found.lengths[3].bitsPerCode) << "5 is no period of the key";

    const RecoveredKey again = KeyRecovery(cipherText).recover();
    EXPECT_EQ(again.key, found.key);
    for (std::size_t i = 0; i < found.lengths.size(); ++i)
        EXPECT_EQ(again.lengths[i].bitsPerCode, found.lengths[i].bitsPerCode);
}

TEST(KeyRecovery, SolvesForAnotherLength)
{
    const std::string key = windows1251("ключ");
    const KeyRecovery recovery(testsupport::encrypt(letter(), key));
    const RecoveredKey found = recovery.recover();
    const RecoveredKey twice = recovery.solve(8);
    EXPECT_EQ(twice.key, key + key) << "a multiple of the length repeats the key";
    EXPECT_EQ(recovery.solve(4).key, key);
    const RecoveredKey wrong = recovery.solve(5);
    EXPECT_EQ(wrong.key.size(), 5u);
    EXPECT_FALSE(wrong.explained);
    ASSERT_EQ(twice.lengths.size(), found.lengths.size());
    EXPECT_EQ(twice.lengths[7].bitsPerCode, found.lengths[7].bitsPerCode) << "the same chart";
}

TEST(KeyRecovery, KeepsFixedCodesAndFindsTheOthersAroundThem)
{
    const std::string key = windows1251("секрет");
    const KeyRecovery recovery(testsupport::encrypt(letter(), key));
    const RecoveredKey withWrongCode = recovery.solve(6, {{2, 'X'}});
    std::string expected = key;
    expected[2] = 'X';
    EXPECT_EQ(withWrongCode.key, expected);
    EXPECT_TRUE(withWrongCode.positions[2].fixed);
    EXPECT_FALSE(withWrongCode.positions[3].fixed);
    EXPECT_LT(withWrongCode.positions[2].leadBits, 0) << "another code would explain the text better";
}

// Too little text for the key recovery alone (4.5 codes per key code), but with
// most of the key known the rest follows.
TEST(KeyRecovery, FixedCodesHelpAShortText)
{
    const std::string key = randomKey(20, 20);
    const std::string cipherText = testsupport::encrypt(story().substr(100, 90), key);
    std::vector<keyrecovery::FixedCode> known;
    for (std::size_t i = 0; i < key.size(); ++i)
        if (i != 5 && i != 13)
            known.push_back({i, static_cast<keyrecovery::Code>(key[i])});
    EXPECT_EQ(KeyRecovery(cipherText).solve(20, known).key, key);
}

TEST(KeyRecovery, RefusesAnEmptyTextAndCodeZero)
{
    const RecoveredKey empty = KeyRecovery("").recover();
    EXPECT_EQ(empty.status, keyrecovery::Status::Empty);
    EXPECT_TRUE(empty.key.empty());
    EXPECT_EQ(KeyRecovery("").solve(3).status, keyrecovery::Status::Empty);

    const std::string withZero = letter().substr(0, 40) + std::string(1, '\0') + letter().substr(40, 200);
    const RecoveredKey zero = KeyRecovery(withZero).recover();
    EXPECT_EQ(zero.status, keyrecovery::Status::CodeZero);
    EXPECT_EQ(zero.codeZeroOffset, 40u);
    EXPECT_TRUE(zero.key.empty());
    EXPECT_TRUE(zero.lengths.empty());
}

TEST(KeyRecovery, LongestLengthBeyondTheTextTriesLengthsUpToTheText)
{
    const std::string text = letter().substr(0, 30);
    const RecoveredKey found = KeyRecovery(testsupport::encrypt(text, windows1251("ы"))).recover();
    EXPECT_EQ(found.status, keyrecovery::Status::Ok);
    EXPECT_EQ(found.lengths.size(), 30u);
    EXPECT_FALSE(found.key.empty());
    EXPECT_EQ(KeyRecovery(text, {.maxKeyLength = 5}).recover().lengths.size(), 5u);
}

TEST(KeyRecovery, RefusesLengthsAndFixedCodesOutsideTheKey)
{
    const KeyRecovery recovery(testsupport::encrypt(letter(), windows1251("ключ")));
    EXPECT_THROW((void)recovery.solve(0), std::invalid_argument);
    EXPECT_THROW((void)recovery.solve(65), std::invalid_argument);
    EXPECT_THROW((void)recovery.solve(4, {{4, 'a'}}), std::invalid_argument);
    EXPECT_THROW((void)recovery.solve(4, {{1, 0}}), std::invalid_argument);
    EXPECT_EQ(recovery.solve(64).key.size(), 64u) << "the longest length is allowed";
}

} // namespace
