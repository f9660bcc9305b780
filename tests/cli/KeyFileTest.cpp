// The key word from --key-file: the first line as UTF-8, converted to
// Windows-1251; and the refusals, which must leave no output behind.

#include "cipher/KeyWordCipher.h"
#include "CliProcess.h"
#include "ScratchDir.h"
#include "support/CaseName.h"
#include "TestTexts.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

namespace clitest {
namespace {

using namespace std::string_literals;
using testsupport::PrintTo;

// The longest first line a key file may have, in bytes without its line break.
constexpr std::size_t kKeyLineBound = 64 * 1024;

// Windows-1251 bytes, passed to runs without --encoding. Besides ordinary letters it has ё, € and
// №, which the code page places outside the continuous run from А to я.
const std::string kText = windows1251("Съешь же ещё этих мягких французских булок, да выпей чаю. 0123456789 €№");

// Pairs the raw bytes of a key file with the key the CLI must derive from them.
struct KeyFileCase {
    const char *name;
    std::string contents;
    std::string key; // Windows-1251
};

class KeyFile : public testing::TestWithParam<KeyFileCase> {};

// Compares the CLI's output with the cipher library's result for the expected key, so a key read
// wrongly shows as different bytes. Decrypting gets the same plain text as encrypting: it need not
// be real cipher text, because both sides transform identical input.
TEST_P(KeyFile, GivesTheFirstLineInWindows1251)
{
    ScratchDir dir;
    const std::string keyFile = dir.write("key", GetParam().contents);
    for (const auto direction : {cipher::Direction::Encrypt, cipher::Direction::Decrypt}) {
        const auto result = runCli(
            {direction == cipher::Direction::Encrypt ? "encrypt" : "decrypt", "--key-file", keyFile}, kText);
        ASSERT_EQ(result.exitCode, 0) << result.describe();
        EXPECT_EQ(result.out, cipher::transform(direction, kText, GetParam().key));
    }
}

// The bound applies to the key line alone. In LineAtTheBound the file has 3 + 65536 + 2 = 65541
// bytes, yet it is accepted, because neither the byte order mark nor the line break counts. Spaces
// at both ends belong to the key, unlike a trailing CR.
INSTANTIATE_TEST_SUITE_P(
    Contents, KeyFile,
    testing::Values(KeyFileCase{"NoLineBreak", "ключ", windows1251("ключ")},
                    KeyFileCase{"LF", "ключ\n", windows1251("ключ")},
                    KeyFileCase{"CRLF", "ключ\r\n", windows1251("ключ")},
                    // An editor that doubled the CR, and a last line ended by
                    // a CR alone: a key word never ends in CR.
                    KeyFileCase{"CRCRLF", "ключ\r\r\n", windows1251("ключ")},
                    KeyFileCase{"CRWithoutLF", "ключ\r", windows1251("ключ")},
                    KeyFileCase{"FurtherLinesIgnored", "ключ\r\nвторая строка\n", windows1251("ключ")},
                    KeyFileCase{"SpacesKept", " два слова \n", windows1251(" два слова ")},
                    KeyFileCase{"ByteOrderMarkDropped", "\xEF\xBB\xBFключ\n", windows1251("ключ")},
                    KeyFileCase{"UpperHalfOfTheCodePage", "ЁёЪ€№«»\xC2\x98\n", windows1251("ЁёЪ€№«»\xC2\x98")},
                    KeyFileCase{"Latin", "Secret-42", "Secret-42"},
                    KeyFileCase{"LineAtTheBound", "\xEF\xBB\xBF" + std::string(kKeyLineBound, 'k') + "\r\n",
                                std::string(kKeyLineBound, 'k')},
                    KeyFileCase{"LineAtTheBoundWithoutLineBreak", std::string(kKeyLineBound, 'k'),
                                std::string(kKeyLineBound, 'k')}),
    testsupport::CaseName());

// The message is searched for inside stderr, so the text around it is not fixed here.
struct RefusalCase {
    const char *name;
    std::optional<std::string> contents; // none: no key file at all
    const char *message;
};

class KeyFileRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(KeyFileRefusal, IsAnErrorAndWritesNothing)
{
    ScratchDir dir;
    // The path is passed to the CLI in any case; without contents it names a file that does not
    // exist.
    if (GetParam().contents)
        dir.write("key", *GetParam().contents);
    // An output file from before must survive a refusal. This would catch a CLI that truncates the
    // output before it has accepted the key.
    const std::string earlier = "результат прошлого раза";
    dir.write("out", earlier);

    for (const char *command : {"encrypt", "decrypt"}) {
        const auto toFile = runCli({command, "--key-file", dir.path("key"), "-o", dir.path("out")}, kText);
        EXPECT_EQ(toFile.exitCode, 1) << toFile.describe();
        EXPECT_NE(toFile.err.find(GetParam().message), std::string::npos) << toFile.err;
        EXPECT_EQ(dir.read("out"), earlier);

        // Without -o the result would go to stdout, where a partial write could not be taken back,
        // so that way is checked separately.
        const auto toStdout = runCli({command, "--key-file", dir.path("key")}, kText);
        EXPECT_EQ(toStdout.exitCode, 1) << toStdout.describe();
        EXPECT_EQ(toStdout.out, "");
    }
    // Comparing the whole listing also finds a temporary file left beside the output. The order of
    // names matters in this comparison.
    const std::vector<std::string> expected =
        GetParam().contents ? std::vector<std::string>{"key", "out"} : std::vector<std::string>{"out"};
    EXPECT_EQ(dir.entries(), expected);
}

// LineBeyondTheBound has 65537 bytes before its line break, one more than the longest line
// accepted above. EmptyFirstLine shows that a later line is not tried instead. The s suffix keeps
// the zero bytes: "\0\n"s has two characters, while the plain literal would end at the first zero
// and give an empty file, which is a different refusal.
INSTANTIATE_TEST_SUITE_P(
    Contents, KeyFileRefusal,
    testing::Values(RefusalCase{"EmptyFile", "", "ключевое слово пустое"},
                    RefusalCase{"EmptyFirstLine", "\nключ\n", "ключевое слово пустое"},
                    RefusalCase{"OnlyCRLF", "\r\n", "ключевое слово пустое"},
                    RefusalCase{"OnlyCRCRLF", "\r\r\n", "ключевое слово пустое"},
                    RefusalCase{"CharacterOutsideTheCodePage", "ключ✓\n", "нет в кодировке Windows-1251"},
                    RefusalCase{"OutsideTheBasicPlane", "ключ😀", "нет в кодировке Windows-1251"},
                    RefusalCase{"MalformedUtf8", "\xFF\xFE" "key\n", "нет в кодировке Windows-1251"},
                    RefusalCase{"Windows1251BytesNotUtf8", "\xEA\xEB\xFE\xF7\n", "нет в кодировке Windows-1251"},
                    RefusalCase{"MissingFile", std::nullopt, "не удалось прочитать файл ключевого слова"},
                    RefusalCase{"LineBeyondTheBound", std::string(kKeyLineBound + 1, 'k') + "\n",
                                "длиннее 64 КиБ (65536 байт)"},
                    RefusalCase{"NoLineBreakWithinTheBound", std::string(3 * kKeyLineBound, 'k'),
                                "длиннее 64 КиБ (65536 байт)"},
                    // A code 0 leaves the text as it is: "encrypted" text would be plain.
                    RefusalCase{"CodeZero", "\0\n"s, "в ключевом слове есть код 0"},
                    RefusalCase{"CodeZeroInside", "к\0ч"s, "в ключевом слове есть код 0"}),
    testsupport::CaseName());

// The key and the text from one source: the key would take the text's first
// line and leave the text short or empty. Refused before anything is read
// or written, as a mistake in the command line; a key from anywhere else
// still serves.
class KeyFileThatIsTheInput : public testing::Test {
protected:
    // Runs before each test of the fixture, so the input file is already there when a test makes a
    // link to it.
    void SetUp() override { dir.write("in", letter); }

    // Here source holds the arguments that say where the key and the text come from; the command
    // and -o are added in front. Both commands must refuse with the usage status.
    void expectRefused(const std::vector<std::string> &source, const std::string &standardInput)
    {
        for (const char *command : {"encrypt", "decrypt"}) {
            SCOPED_TRACE(command);
            std::vector<std::string> arguments{command, "-o", dir.path("out")};
            arguments.insert(arguments.end(), source.begin(), source.end());
            // Taken afresh and not written out as a list, because the calling test may have added
            // files such as the link.
            const std::vector<std::string> before = dir.entries();
            const auto result = runCli(arguments, standardInput);
            EXPECT_EQ(result.exitCode, 2) << result.describe();
            EXPECT_NE(result.err.find("ключевое слово и текст должны приходить из разных источников"),
                      std::string::npos) << result.err;
            EXPECT_EQ(dir.entries(), before);
        }
    }

    // The counterpart to expectRefused: with separate sources the run must succeed. The expected
    // output covers the whole letter, its first line included, so it also shows that the key was
    // not cut out of the text. The key source has to yield "ключ".
    void expectEncrypted(const std::vector<std::string> &source, const std::string &standardInput)
    {
        std::vector<std::string> arguments{"encrypt"};
        arguments.insert(arguments.end(), source.begin(), source.end());
        const auto result = runCli(arguments, standardInput);
        EXPECT_EQ(result.exitCode, 0) << result.describe();
        EXPECT_EQ(result.out, cipher::transform(cipher::Direction::Encrypt, letter, windows1251("ключ")));
    }

    ScratchDir dir;
    // The first line would serve as a valid key, so a run that missed the clash would not fail by
    // itself over a bad key.
    const std::string letter = "ключ\n" + kText;
};

TEST_F(KeyFileThatIsTheInput, SameFileIsAUsageErrorAndWritesNothing)
{
    // The target is relative and resolves within the link's own directory. The two paths then
    // differ as strings but lead to one file, so comparing names is not enough to detect the
    // clash.
    ASSERT_EQ(::symlink("in", dir.path("link").c_str()), 0);
    for (const char *keyFile : {"in", "link"}) {
        SCOPED_TRACE(keyFile);
        expectRefused({"--key-file", dir.path(keyFile), dir.path("in")}, {});
    }
    // A separate file with the same key word is accepted: what counts is the source, not the
    // contents.
    expectEncrypted({"--key-file", dir.write("key", "ключ\n"), dir.path("in")}, {});
}

// /dev/stdin is POSIX's name for the program's own standard input.
TEST_F(KeyFileThatIsTheInput, StandardInputForBothIsAUsageError)
{
    // No input file is named, so the text would come from stdin as well.
    expectRefused({"--key-file", "/dev/stdin"}, letter);
    // Stdin may supply the key as long as the text comes from a file.
    expectEncrypted({"--key-file", "/dev/stdin", dir.path("in")}, "ключ\n");
}

// A file without any line break, like a device: read only up to the bound.
TEST(KeyFileBound, EndlessFileIsRefusedNamingTheBound)
{
    ScratchDir dir;
    const auto result = runCli({"encrypt", "--key-file", "/dev/zero", "-o", dir.path("out")}, kText);
    EXPECT_EQ(result.exitCode, 1) << result.describe();
    // The bytes of /dev/zero are also code 0, which has a refusal of its own; the length must be
    // the one reported.
    EXPECT_NE(result.err.find("«/dev/zero» длиннее 64 КиБ (65536 байт)"), std::string::npos) << result.err;
    EXPECT_TRUE(dir.entries().empty());
}

// The child has no controlling terminal to ask for a key word on, and its stdin carries the text.
// The run must therefore fail and name the option that would help, without creating the output.
TEST(KeyWordWithoutFile, WithoutTerminalIsAnErrorNamingTheKeyFileOption)
{
    ScratchDir dir;
    const auto result = runCli({"encrypt", "-o", dir.path("out")}, kText);
    EXPECT_EQ(result.exitCode, 1) << result.describe();
    EXPECT_NE(result.err.find("нет терминала"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("--key-file"), std::string::npos) << result.err;
    EXPECT_TRUE(dir.entries().empty());
}

} // namespace
} // namespace clitest
