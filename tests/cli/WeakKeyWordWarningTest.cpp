// encrypt --strong with a weak key word warns on standard error, with how
// fast it can be guessed, and makes the letter all the same, with status 0:
// a script must not hang on a question. A strong key word, decrypting, and
// the key-word cipher are not warned of.

#include "ByteAssertions.h"
#include "CliProcess.h"
#include "ScratchDir.h"
#include "support/CaseName.h"
#include "TestTexts.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace clitest {
namespace {

using testsupport::PrintTo;

const std::string kWarningStart = "kloverin-cli: предупреждение: слабое ключевое слово: его можно подобрать ";
const std::string kAdvice = "\nkloverin-cli: надёжнее четыре-пять не связанных между собой слов, например «сова "
                            "мост зелёный кефир» (только придумайте свои); передайте ключевое слово получателю не "
                            "с письмом, а иначе: при встрече или по телефону\n";
const std::string kKeyWordCipherNotice =
    "kloverin-cli: предупреждение: простой шифр бережёт текст только от беглого взгляда: его ключевое слово "
    "находится по самому шифрованному тексту; не берите это ключевое слово для надёжного письма (--strong)\n";

struct WeakKeyCase {
    std::string name;
    std::string keyWord; // UTF-8
    std::vector<std::string> options;
    bool warned;
};

class WeakKeyWordWarning : public testing::TestWithParam<WeakKeyCase> {};

TEST_P(WeakKeyWordWarning, WarnedOfAndTheTextEncryptedAllTheSame)
{
    const WeakKeyCase &c = GetParam();
    ScratchDir dir;
    const std::string keyFile = dir.write("key.txt", c.keyWord + "\n");
    const std::string text = "Встречаемся в четверг у почты.\n";
    std::vector<std::string> arguments{"encrypt", "--encoding", "utf-8", "--key-file", keyFile, "-o", dir.path("letter")};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());

    const ProcessResult encrypted = runCli(arguments, text);

    ASSERT_EQ(encrypted.exitCode, 0) << encrypted.describe();
    if (c.warned) {
        EXPECT_TRUE(encrypted.err.starts_with(kWarningStart)) << encrypted.err;
        EXPECT_TRUE(encrypted.err.ends_with(kAdvice)) << encrypted.err;
        EXPECT_EQ(std::count(encrypted.err.begin(), encrypted.err.end(), '\n'), 2) << encrypted.err;
    } else {
        EXPECT_EQ(encrypted.err, c.options.empty() ? kKeyWordCipherNotice : "");
    }
    const ProcessResult decrypted = runCli({"decrypt", "--encoding", "utf-8", "--key-file", keyFile, dir.path("letter")});
    ASSERT_EQ(decrypted.exitCode, 0) << decrypted.describe();
    // Only the key-word cipher's result is told as not checked.
    const bool strong = std::find(c.options.begin(), c.options.end(), "--strong") != c.options.end();
    EXPECT_EQ(decrypted.err, strong ? "" : kKeyWordCipherNotChecked);
    EXPECT_TRUE(sameBytes(decrypted.out, text));
}

std::vector<WeakKeyCase> weakKeyCases()
{
    const std::vector<std::string> strong = {"--strong", "--cost", "64,2"};
    std::vector<std::string> strongLetter = strong;
    strongLetter.push_back("--armor");
    return {
        {"common_russian_word", "пароль", strong, true},
        {"name_and_year", "наташа1985", strongLetter, true},
        {"common_english_word", "password", strong, true},
        {"date", "01.02.1985", strong, true},
        {"russian_phrase", "ёжик туман полка зонт", strong, false},
        {"random_characters", "kR7#qz!Lp2", strongLetter, false},
        // The key-word cipher is no protection to speak of, whatever the
        // key: it tells that instead.
        {"key_word_cipher", "пароль", {}, false},
    };
}

INSTANTIATE_TEST_SUITE_P(Encrypt, WeakKeyWordWarning, testing::ValuesIn(weakKeyCases()), testsupport::CaseName());

// The time is that of the cost asked for: the same key word, a quarter of
// the rate.
TEST(WeakKeyWordWarningCost, TheTimeIsThatOfTheCostGiven)
{
    ScratchDir dir;
    const std::string keyFile = dir.write("key.txt", "москва2024\n");
    const ProcessResult least = runCli({"encrypt", "--strong", "--armor", "--cost", "64,2", "--key-file", keyFile}, "");
    const ProcessResult more = runCli({"encrypt", "--strong", "--armor", "--cost", "128,4", "--key-file", keyFile}, "");
    ASSERT_EQ(least.exitCode, 0) << least.describe();
    ASSERT_EQ(more.exitCode, 0) << more.describe();
    EXPECT_EQ(least.err, kWarningStart + "примерно за 8\u00A0минут" + kAdvice);
    EXPECT_EQ(more.err, kWarningStart + "примерно за 30\u00A0минут" + kAdvice);
}

} // namespace
} // namespace clitest
