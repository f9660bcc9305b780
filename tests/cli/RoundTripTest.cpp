// The command's results are the cipher core's, for random texts of every
// code 1..255 and random Windows-1251 key words, through pipes and files.

#include "ByteAssertions.h"
#include "cipher/KeyWordCipher.h"
#include "CliProcess.h"
#include "codepage/Windows1251.h"
#include "ScratchDir.h"
#include "support/CipherReference.h"
#include "support/RandomCodes.h"
#include "TestTexts.h"

#include <gtest/gtest.h>

namespace clitest {
namespace {

constexpr std::size_t kMiB = std::size_t(1) << 20;

struct RoundTripCase {
    unsigned seed;
    std::size_t textSize;
    std::size_t keySize;
};

void PrintTo(const RoundTripCase &c, std::ostream *os)
{
    *os << "seed " << c.seed << ", text " << c.textSize << " bytes, key " << c.keySize;
}

class RoundTrip : public testing::TestWithParam<RoundTripCase> {
protected:
    void SetUp() override
    {
        std::mt19937 random(GetParam().seed);
        text = testsupport::randomCodes(random, GetParam().textSize);
        key = randomKey(random, GetParam().keySize);
        keyFile = dir.write("key.txt", codepage::utf8FromWindows1251(key) + "\n");
    }

    ScratchDir dir;
    std::string text;
    std::string key;
    std::string keyFile;
};

TEST_P(RoundTrip, ThroughPipesGivesTheCoreResults)
{
    const auto encrypted = runCli({"encrypt", "--key-file", keyFile}, text);
    ASSERT_EQ(encrypted.exitCode, 0) << encrypted.describe();
    EXPECT_TRUE(sameBytes(encrypted.out, testsupport::encrypt(text, key)));

    const auto decrypted = runCli({"decrypt", "--key-file", keyFile}, encrypted.out);
    ASSERT_EQ(decrypted.exitCode, 0) << decrypted.describe();
    EXPECT_TRUE(sameBytes(decrypted.out, text));

    // Decryption of any text, not only of a ciphertext.
    const auto decryptedText = runCli({"decrypt", "--key-file", keyFile}, text);
    ASSERT_EQ(decryptedText.exitCode, 0) << decryptedText.describe();
    EXPECT_TRUE(sameBytes(decryptedText.out, testsupport::decrypt(text, key)));
}

TEST_P(RoundTrip, ThroughFilesGivesTheCoreResults)
{
    const std::string input = dir.write("text.txt", text);
    const auto encrypted = runCli({"encrypt", "--key-file", keyFile, "-o", dir.path("enc.txt"), input});
    ASSERT_EQ(encrypted.exitCode, 0) << encrypted.describe();
    EXPECT_EQ(encrypted.out, "");
    EXPECT_EQ(encrypted.err, "kloverin-cli: предупреждение: простой шифр бережёт текст только от беглого взгляда: "
                             "его ключевое слово находится по самому шифрованному тексту; не берите это ключевое "
                             "слово для надёжного письма (--strong)\n");
    EXPECT_TRUE(sameBytes(dir.read("enc.txt"), testsupport::encrypt(text, key)));

    const auto decrypted =
        runCli({"decrypt", "--key-file", keyFile, "-o", dir.path("dec.txt"), dir.path("enc.txt")});
    ASSERT_EQ(decrypted.exitCode, 0) << decrypted.describe();
    EXPECT_TRUE(sameBytes(dir.read("dec.txt"), text));
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"dec.txt", "enc.txt", "key.txt", "text.txt"}));
}

// Sizes around the key length and the command's 1 MiB buffer: the key
// stream must run on across buffers exactly as in one pass.
INSTANTIATE_TEST_SUITE_P(Texts, RoundTrip,
                         testing::Values(RoundTripCase{1, 0, 4},
                                         RoundTripCase{2, 1, 1},
                                         RoundTripCase{3, 6, 9},
                                         RoundTripCase{4, 1000, 13},
                                         RoundTripCase{5, kMiB + 1, 255},
                                         RoundTripCase{6, 3 * kMiB + 17, 37}));

// Line ends and 0x1A pass as bytes: a stream in text mode (the C runtime's
// default on Windows) would turn LF into CR LF, drop CRs or stop at 0x1A.
TEST(RoundTripBytes, LineEndsAndCtrlZPassUnchanged)
{
    ScratchDir dir;
    const std::string key = windows1251("ключ");
    const std::string keyFile = dir.write("key", "ключ\n");
    for (const std::string text : {"\r", "\n", "\r\n", "\x1a", "\n\r", "a\rb\nc\r\nd\x1a\x1a\r\r\n\n"}) {
        SCOPED_TRACE(testing::PrintToString(text));
        for (const auto direction : {cipher::Direction::Encrypt, cipher::Direction::Decrypt}) {
            const char *command = direction == cipher::Direction::Encrypt ? "encrypt" : "decrypt";
            const std::string expected = cipher::transform(direction, text, key);
            const auto piped = runCli({command, "--key-file", keyFile}, text);
            ASSERT_EQ(piped.exitCode, 0) << piped.describe();
            EXPECT_TRUE(sameBytes(piped.out, expected));

            const auto filed = runCli({command, "--key-file", keyFile, "-o", dir.path("out"), dir.write("in", text)});
            ASSERT_EQ(filed.exitCode, 0) << filed.describe();
            EXPECT_TRUE(sameBytes(dir.read("out"), expected));
        }
    }
}

// Names in any language: on Windows they must reach the wide-character file
// calls intact, whatever the console's code page.
TEST(RoundTripPaths, UnicodeNamesForInputKeyFileAndOutput)
{
    ScratchDir dir;
    const std::string text = windows1251("Письмо в Windows-1251.\r\n");
    const std::string input = dir.write("письмо.txt", text);
    const std::string keyFile = dir.write("ключ.txt", "ключ\n");
    const auto encrypted = runCli({"encrypt", "--key-file", keyFile, "-o", dir.path("результат €.enc"), input});
    ASSERT_EQ(encrypted.exitCode, 0) << encrypted.describe();
    EXPECT_TRUE(sameBytes(dir.read("результат €.enc"), testsupport::encrypt(text, windows1251("ключ"))));

    const auto decrypted = runCli({"decrypt", "--key-file", keyFile, "-o", dir.path("письмо.txt"),
                                   dir.path("результат €.enc")});
    ASSERT_EQ(decrypted.exitCode, 0) << decrypted.describe();
    EXPECT_TRUE(sameBytes(dir.read("письмо.txt"), text));
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"ключ.txt", "письмо.txt", "результат €.enc"}));

    // A message names the file as given, in UTF-8 when written to a pipe.
    const auto missing = runCli({"encrypt", "--key-file", keyFile, dir.path("нет такого.txt")});
    EXPECT_EQ(missing.exitCode, 1) << missing.describe();
    EXPECT_NE(missing.err.find("не удалось открыть входной файл «" + dir.path("нет такого.txt")
                               + "»: нет такого файла или каталога"),
              std::string::npos)
        << missing.err;
}

} // namespace
} // namespace clitest
