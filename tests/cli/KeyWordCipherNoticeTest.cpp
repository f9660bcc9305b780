// Every run that encrypts with the key-word cipher says once, on standard
// error, that its key word is found from the text and must not be a strong
// letter's; a strong letter, decrypting and a failed run say nothing of it.

#include "CliProcess.h"
#include "ScratchDir.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace clitest {
namespace {

using testsupport::PrintTo;

const std::string kNotice = "kloverin-cli: предупреждение: простой шифр бережёт текст только от беглого взгляда: "
                            "его ключевое слово находится по самому шифрованному тексту; не берите это ключевое "
                            "слово для надёжного письма (--strong)\n";

struct NoticeCase {
    std::string name;
    std::vector<std::string> arguments; // before --key-file and the input
    std::string input;
    int exitCode;
    bool told;
};

class KeyWordCipherNotice : public testing::TestWithParam<NoticeCase> {};

TEST_P(KeyWordCipherNotice, ToldOnceByEveryRunThatEncryptsWithIt)
{
    const NoticeCase &c = GetParam();
    ScratchDir dir;
    const std::string keyFile = dir.write("key.txt", "сова мост зелёный кефир\n");
    std::vector<std::string> arguments = c.arguments;
    arguments.insert(arguments.end(), {"--key-file", keyFile, "-o", dir.path("out"), dir.write("in", c.input)});

    const ProcessResult result = runCli(arguments);

    EXPECT_EQ(result.exitCode, c.exitCode) << result.describe();
    EXPECT_EQ(result.err.find(kNotice) != std::string::npos, c.told) << result.err;
    if (c.told) {
        EXPECT_EQ(result.err, kNotice);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Commands, KeyWordCipherNotice,
    testing::Values(NoticeCase{"encrypt", {"encrypt"}, "text\n", 0, true},
                    NoticeCase{"encrypt_letter", {"encrypt", "--armor"}, "text\n", 0, true},
                    NoticeCase{"encrypt_strong", {"encrypt", "--strong", "--cost", "64,2"}, "text\n", 0, false},
                    NoticeCase{"decrypt", {"decrypt"}, "text\n", 0, false},
                    // Nothing was made: nothing to tell of.
                    NoticeCase{"encrypt_failed", {"encrypt"}, std::string("te\0xt", 5), 1, false}),
    testsupport::CaseName());

} // namespace
} // namespace clitest
