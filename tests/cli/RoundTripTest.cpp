// The command's results are the cipher core's, for random texts of every
// code 1..255 and random Windows-1251 key words, through pipes and files.

#include "ByteAssertions.h"
#include "CliProcess.h"
#include "KeyWordCipher.h"
#include "ScratchDir.h"
#include "TestTexts.h"
#include "Windows1251.h"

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
        text = randomText(random, GetParam().textSize);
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
    EXPECT_TRUE(sameBytes(encrypted.out, cipher::encrypt(text, key)));

    const auto decrypted = runCli({"decrypt", "--key-file", keyFile}, encrypted.out);
    ASSERT_EQ(decrypted.exitCode, 0) << decrypted.describe();
    EXPECT_TRUE(sameBytes(decrypted.out, text));

    // Decryption of any text, not only of a ciphertext.
    const auto decryptedText = runCli({"decrypt", "--key-file", keyFile}, text);
    ASSERT_EQ(decryptedText.exitCode, 0) << decryptedText.describe();
    EXPECT_TRUE(sameBytes(decryptedText.out, cipher::decrypt(text, key)));
}

TEST_P(RoundTrip, ThroughFilesGivesTheCoreResults)
{
    const std::string input = dir.write("text.txt", text);
    const auto encrypted = runCli({"encrypt", "--key-file", keyFile, "-o", dir.path("enc.txt"), input});
    ASSERT_EQ(encrypted.exitCode, 0) << encrypted.describe();
    EXPECT_EQ(encrypted.out, "");
    EXPECT_EQ(encrypted.err, "");
    EXPECT_TRUE(sameBytes(dir.read("enc.txt"), cipher::encrypt(text, key)));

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

} // namespace
} // namespace clitest
