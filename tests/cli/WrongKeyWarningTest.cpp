// decrypt writes its result as it is and warns on standard error, with
// status 0, where the result plainly is not text: a wrong key word, or a
// text that was never encrypted. Only the start of a streamed result is
// judged.

#include "ByteAssertions.h"
#include "CliProcess.h"
#include "codepage/Windows1251.h"
#include "letter/Letter.h"
#include "ScratchDir.h"
#include "support/CaseName.h"
#include "support/CipherReference.h"
#include "support/RandomCodes.h"
#include "support/RussianTexts.h"
#include "TestTexts.h"

#include <gtest/gtest.h>

namespace clitest {
namespace {

using testsupport::PrintTo;

const std::string kWarning = "kloverin-cli: предупреждение: результат не похож на текст: возможно, ключевое слово "
                             "неверное или текст не был зашифрован (результат записан как есть)\n";

std::string letterText()
{
    return testsupport::windows1251Text(testsupport::kLetterUtf8);
}

// Input and key are held as the bytes the cipher works on; only the key file and the utf-8 output
// are converted from them.
struct WarningCase {
    std::string name;
    std::string input;  // what decrypt reads
    std::string key;    // the key word it is given
    std::vector<std::string> options;
    bool warned;
};

class WrongKeyWarning : public testing::TestWithParam<WarningCase> {};

// The expected file is not stored in the case but worked out with the reference cipher, so a wrong
// key word must still give exactly the bytes that key word yields.
TEST_P(WrongKeyWarning, ResultIsWrittenAndWarnedOf)
{
    const WarningCase &c = GetParam();
    ScratchDir dir;
    // The key file gets the word in UTF-8, while the reference decrypt below takes the
    // Windows-1251 codes of the same word.
    const std::string keyFile = dir.write("key.txt", codepage::utf8FromWindows1251(c.key) + "\n");
    std::vector<std::string> arguments{"decrypt", "--key-file", keyFile, "-o", dir.path("out.txt")};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());

    const ProcessResult run = runCli(arguments, c.input);

    ASSERT_EQ(run.exitCode, 0) << run.describe();
    // An exact match: the notice comes first, the warning after it, and anything else on standard
    // error fails the case.
    EXPECT_EQ(run.err, kKeyWordCipherNotChecked + (c.warned ? kWarning : ""));
    // A case in letter form is unwrapped first, because the reference cipher takes bare cipher
    // bytes.
    const std::string cipherText = c.input.starts_with("-----BEGIN") ? letter::cipherBytesOf(c.input) : c.input;
    const std::string result = testsupport::decrypt(cipherText, c.key);
    // Looks for the separate argument "utf-8"; a case spelled "--encoding=utf-8" would be missed
    // and compared with Windows-1251 bytes.
    const bool utf8 = std::find(c.options.begin(), c.options.end(), "utf-8") != c.options.end();
    EXPECT_TRUE(sameBytes(dir.read("out.txt"), utf8 ? codepage::utf8FromWindows1251(result) : result));
}

// The wrong words include near misses: "клю" and "ключи" differ from "ключ" by one letter at the
// end. In never_encrypted the key is right but the input is plain text, so decrypting it is what
// spoils it.
std::vector<WarningCase> warningCases()
{
    const std::string text = letterText();
    const std::string key = windows1251("ключ");
    const std::string encrypted = testsupport::encrypt(text, key);
    const std::string inLetterForm = letter::writeLetter(encrypted, letter::LineEnd::Lf);
    return {
        {"right_key_word", encrypted, key, {}, false},
        {"another_word", encrypted, windows1251("замок"), {}, true},
        {"a_letter_missing", encrypted, windows1251("клю"), {}, true},
        {"a_letter_added", encrypted, windows1251("ключи"), {}, true},
        {"never_encrypted", text, key, {}, true},
        {"utf8_right_key_word", encrypted, key, {"--encoding", "utf-8"}, false},
        {"utf8_another_word", encrypted, windows1251("замок"), {"--encoding", "utf-8"}, true},
        {"letter_right_key_word", inLetterForm, key, {}, false},
        {"letter_another_word", inLetterForm, windows1251("замок"), {}, true},
    };
}

INSTANTIATE_TEST_SUITE_P(Decrypt, WrongKeyWarning, testing::ValuesIn(warningCases()), testsupport::CaseName());

// A result streamed through is judged by its start: the bytes after it are
// never held, whatever they are.
TEST(WrongKeyWarningStreamed, OnlyTheStartIsJudged)
{
    ScratchDir dir;
    const std::string key = windows1251("ключ");
    const std::string keyFile = dir.write("key.txt", "ключ\n");
    std::string text;
    // Whole copies are added until the text reaches 64 KiB, so it may run over by less than one
    // copy.
    while (text.size() < (std::size_t(64) << 10))
        text += letterText();
    // The fixed seed gives the same noise on each run.
    std::mt19937 random(29);
    const std::string noise = testsupport::randomCodes(random, std::size_t(1) << 20);

    // 1 MiB of noise follows about 64 KiB of text, roughly sixteen times as much, and still no
    // warning is expected.
    const ProcessResult textFirst = runCli({"decrypt", "--key-file", keyFile}, testsupport::encrypt(text + noise, key));
    ASSERT_EQ(textFirst.exitCode, 0) << textFirst.describe();
    EXPECT_EQ(textFirst.err, kKeyWordCipherNotChecked);
    EXPECT_TRUE(sameBytes(textFirst.out, text + noise));

    // The same two parts swapped: now the noise is at the start, and the text after it does not
    // hold the warning back.
    const ProcessResult noiseFirst = runCli({"decrypt", "--key-file", keyFile}, testsupport::encrypt(noise + text, key));
    ASSERT_EQ(noiseFirst.exitCode, 0) << noiseFirst.describe();
    EXPECT_EQ(noiseFirst.err, kKeyWordCipherNotChecked + kWarning);
    EXPECT_TRUE(sameBytes(noiseFirst.out, noise + text));
}

} // namespace
} // namespace clitest
