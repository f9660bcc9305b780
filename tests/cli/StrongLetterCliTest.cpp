// Strong letters and files through kloverin-cli: encrypt --strong writes a
// strong file (with --armor a strong letter), decrypt recognises both by
// themselves beside today's forms; round trips at the 64 KiB chunk
// boundaries; the committed fixtures still decrypt (the format does not
// drift between versions or systems); every failure has status 1 and its
// own message, leaves nothing with -o, and on the standard output leaves
// only text its chunk vouched for, told as incomplete.

#include "ByteAssertions.h"
#include "CliProcess.h"
#include "ScratchDir.h"
#include "support/CommittedFile.h"
#include "support/LetterTransit.h"
#include "support/RandomCodes.h"
#include "TestTexts.h"
#include "TransitAssertions.h"

#include <gtest/gtest.h>


namespace clitest {
namespace {

constexpr std::size_t kChunk = std::size_t(64) << 10;
// A chunk as it is stored, with its tag; the binary header; the stream header.
constexpr std::size_t kSealed = kChunk + 17;
constexpr std::size_t kFileHeader = 34;
constexpr std::size_t kStreamHeader = 24;
// The least cost kloverin-cli takes, for quick tests: 64 MiB, 2 passes.
const std::vector<std::string> kQuick = {"--cost", "64,2"};

std::string fixture(const char *name)
{
    return testsupport::committedFileBytes(std::string(KLOVERIN_CLI_FIXTURES) + "/" + name);
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class CliStrong : public testing::Test {
protected:
    void SetUp() override
    {
        keyFile = dir.write("key.txt", "ключ надёжного письма\n");
        otherKeyFile = dir.write("other.txt", "ключ надёжного письмa\n");
    }

    ProcessResult encrypt(const std::string &text, bool letterForm)
    {
        std::vector<std::string> arguments = {"encrypt", "--strong", "--key-file", keyFile};
        if (letterForm)
            arguments.push_back("--armor");
        return runCli(arguments + kQuick, text);
    }

    // decrypt with -o over an earlier file, which must stay on failure.
    ProcessResult decryptToFile(const std::string &input, const std::string &key)
    {
        dir.write("earlier.txt", "прежний результат");
        return runCli({"decrypt", "--key-file", key, "-o", dir.path("earlier.txt"), dir.write("input", input)});
    }

    ScratchDir dir;
    std::string keyFile;
    std::string otherKeyFile;
};

TEST_F(CliStrong, TextsAtTheChunkBoundariesComeBackInBothForms)
{
    std::mt19937 random(28);
    for (const bool letterForm : {false, true}) {
        // 1 MiB + 3: more than one read of the input.
        for (const std::size_t size : {std::size_t(0), std::size_t(1), kChunk - 1, kChunk, kChunk + 1, 2 * kChunk,
                                       (std::size_t(1) << 20) + 3}) {
            SCOPED_TRACE(testing::Message() << (letterForm ? "letter, " : "file, ") << size << " bytes");
            const std::string text = testsupport::randomCodes(random, size);
            const auto encrypted = encrypt(text, letterForm);
            ASSERT_EQ(encrypted.exitCode, 0) << encrypted.describe();
            if (letterForm) {
                EXPECT_EQ(testsupport::linesOf(encrypted.out).at(3), "Cost: m=65536, t=2");
            } else {
                const std::size_t chunks = size == 0 ? 1 : (size + kChunk - 1) / kChunk;
                EXPECT_EQ(encrypted.out.size(), kFileHeader + kStreamHeader + size + 17 * chunks);
                EXPECT_EQ(encrypted.out.rfind("KLOVERIN\x02\x01", 0), 0u);
            }
            const auto decrypted = runCli({"decrypt", "--key-file", keyFile}, encrypted.out);
            ASSERT_EQ(decrypted.exitCode, 0) << decrypted.describe();
            EXPECT_TRUE(sameBytes(decrypted.out, text));
        }
    }
}

TEST_F(CliStrong, HeaderLinesStateTheDefaultCostAndAFreshSalt)
{
    const auto first = runCli({"encrypt", "--strong", "--armor", "--key-file", keyFile}, "Привет");
    const auto second = runCli({"encrypt", "--strong", "--armor", "--key-file", keyFile}, "Привет");
    ASSERT_EQ(first.exitCode, 0) << first.describe();
    const std::vector<std::string> lines = testsupport::linesOf(first.out);
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[1], "Version: 2");
    EXPECT_EQ(lines[2], "Method: argon2id-xchacha20poly1305");
    EXPECT_EQ(lines[3], "Cost: m=131072, t=2");
    EXPECT_EQ(lines[4].size(), 6u + 32u);
    EXPECT_NE(lines[4], testsupport::linesOf(second.out)[4]);
}

TEST_F(CliStrong, CommittedFixturesDecryptToTheirKnownText)
{
    const std::string text = windows1251("Встречаемся в полдень у старой мельницы.\r\nКлюч — под камнем.\r\n");
    for (const char *name : {"strong-letter.txt", "strong-file.klv"}) {
        SCOPED_TRACE(name);
        const std::string input = fixture(name);
        ASSERT_FALSE(input.empty());
        const auto decrypted = runCli({"decrypt", "--key-file", keyFile, dir.write(name, input)});
        ASSERT_EQ(decrypted.exitCode, 0) << decrypted.describe();
        EXPECT_TRUE(sameBytes(decrypted.out, text));

        const auto inUtf8 = runCli({"decrypt", "--encoding", "utf-8", "--key-file", keyFile, dir.path(name)});
        ASSERT_EQ(inUtf8.exitCode, 0) << inUtf8.describe();
        EXPECT_EQ(inUtf8.out, "Встречаемся в полдень у старой мельницы.\r\nКлюч — под камнем.\r\n");
    }
}

TEST_F(CliStrong, StrongLetterSurvivesWhatTransitDoes)
{
    const std::string text = windows1251("Моя дорогая,\r\nя пишу тебе из Ярославля.\r\n");
    const auto sent = encrypt(text, true);
    ASSERT_EQ(sent.exitCode, 0) << sent.describe();
    expectDecryptsAfterHarmlessChanges(sent.out, text, keyFile);
}

// Each failure with its own message; -o leaves the earlier file as it was
// and nothing beside it.
TEST_F(CliStrong, FailuresAreToldEachInItsOwnWordsAndLeaveNothing)
{
    std::mt19937 random(31);
    const std::string text = testsupport::randomCodes(random, 2 * kChunk + 10);
    const auto file = encrypt(text, false);
    const auto letter = encrypt(text, true);
    ASSERT_EQ(file.exitCode, 0) << file.describe();
    ASSERT_EQ(letter.exitCode, 0) << letter.describe();
    const std::size_t firstChunk = kFileHeader + kStreamHeader;
    const auto withByte = [](std::string bytes, std::size_t at, char value) {
        bytes.at(at) = value;
        return bytes;
    };
    // A sealed byte is random: setting it to a given value left it as it
    // was once in 256 runs, and the "changed" file was whole.
    const auto withByteChanged = [](std::string bytes, std::size_t at) {
        bytes.at(at) = static_cast<char>(bytes.at(at) ^ 0x01);
        return bytes;
    };
    const auto withLine = [](const std::string &letterText, std::size_t index, std::string line) {
        std::vector<std::string> lines = testsupport::linesOf(letterText);
        if (line.empty())
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(index));
        else
            lines.at(index) = std::move(line);
        return testsupport::joined(lines);
    };

    struct Case {
        const char *name;
        std::string input;
        const char *message; // the start of what stderr says after "kloverin-cli: "
        bool otherKey = false;
    };
    const std::vector<Case> cases = {
        {"WrongKeyFile", file.out,
         "ключевое слово не подходит к этому письму, или письмо изменено; чаще всего ключевое слово набрано не так: "
         "опечатка, «е» вместо «ё» или наоборот, другая раскладка клавиатуры, включённый Caps Lock\n",
         true},
        {"WrongKeyLetter", letter.out, "ключевое слово не подходит к этому письму, или письмо изменено", true},
        {"FirstChunkChanged", withByteChanged(file.out, firstChunk + 100), "ключевое слово не подходит"},
        {"SecondChunkChanged", withByteChanged(file.out, firstChunk + kSealed + 100), "письмо изменено или оборвано"},
        {"SaltChanged", withByteChanged(file.out, 20), "ключевое слово не подходит"},
        {"CutAtAChunkBoundary", file.out.substr(0, firstChunk + 2 * kSealed), "письмо оборвано: его конец потерян"},
        {"CutAfterTheStreamHeader", file.out.substr(0, firstChunk), "письмо оборвано: его конец потерян"},
        {"CutInTheHeader", file.out.substr(0, 20), "письмо оборвано: его конец потерян"},
        {"CutInTheLastChunk", file.out.substr(0, file.out.size() - 1), "письмо изменено или оборвано"},
        {"NewerFileVersion", withByte(file.out, 8, '\x03'), "надёжный файл записан в новой версии формата"},
        {"UnknownMethodInFile", withByte(file.out, 9, '\x02'), "надёжное письмо зашифровано способом"},
        {"CostAboveCeilingInFile", withByte(file.out, 12, '\x40'), "надёжное письмо требует для ключа больше памяти"},
        {"CostBelowMinimumInFile", withByte(file.out, 14, '\x01'), "надёжное письмо требует для ключа меньше памяти"},
        {"UnknownMethodInLetter", withLine(letter.out, 2, "Method: scrypt"), "надёжное письмо зашифровано способом"},
        {"CostAboveCeilingInLetter", withLine(letter.out, 3, "Cost: m=4194304, t=2"),
         "надёжное письмо требует для ключа больше памяти"},
        {"BadCostInLetter", withLine(letter.out, 3, "Cost: 64 MiB"), "заголовок надёжного письма искажён"},
        {"HeaderLineLost", withLine(letter.out, 3, ""), "письмо повреждено в пути: строка заголовка"},
        {"NewerLetterVersion", withLine(letter.out, 1, "Version: 3"), "письмо записано в новой версии формата"},
    };
    std::vector<testsupport::LetterChange> transit = testsupport::harmfulChanges();
    // In the first chunk's Base64, which fails to open before the checksum
    // line is reached.
    transit.push_back({"ChangedFirstChunkCharacter", [](const std::string &t) {
                           std::vector<std::string> lines = testsupport::linesOf(t);
                           char &c = lines.at(6).at(5);
                           c = c == 'A' ? 'B' : 'A';
                           return testsupport::joined(lines);
                       }});
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        const auto decrypted = decryptToFile(test.input, test.otherKey ? otherKeyFile : keyFile);
        EXPECT_EQ(decrypted.exitCode, 1) << decrypted.describe();
        EXPECT_EQ(decrypted.err.rfind(std::string("kloverin-cli: ") + test.message, 0), 0u) << decrypted.err;
        EXPECT_EQ(decrypted.err.find("неполная"), std::string::npos) << decrypted.err;
        EXPECT_EQ(dir.read("earlier.txt"), "прежний результат");
        EXPECT_EQ(dir.entries(), (std::vector<std::string>{"earlier.txt", "input", "key.txt", "other.txt"}));
    }
    // Damage on the way is told as such even where the content fails first.
    for (const testsupport::LetterChange &change : transit) {
        SCOPED_TRACE(change.name);
        const auto decrypted = decryptToFile(change.apply(letter.out), keyFile);
        EXPECT_EQ(decrypted.exitCode, 1) << decrypted.describe();
        EXPECT_EQ(decrypted.err.rfind("kloverin-cli: письмо повреждено в пути: ", 0), 0u) << decrypted.err;
        EXPECT_EQ(dir.read("earlier.txt"), "прежний результат");
    }
}

// To the standard output only chunks that opened go, and a failure after
// them says the output is incomplete.
TEST_F(CliStrong, OnTheStandardOutputOnlyVouchedTextGoesAndIsToldIncomplete)
{
    std::mt19937 random(37);
    const std::string text = testsupport::randomCodes(random, 3 * kChunk + 10);
    for (const bool letterForm : {false, true}) {
        SCOPED_TRACE(letterForm ? "letter" : "file");
        const auto sent = encrypt(text, letterForm);
        ASSERT_EQ(sent.exitCode, 0) << sent.describe();
        std::string received = sent.out;
        if (letterForm) {
            // The letter loses its Base64 lines from inside the second chunk
            // on: the first chunk has gone out when the checksum tells the
            // damage.
            std::vector<std::string> lines = testsupport::linesOf(received);
            const std::size_t bodyLines = (kStreamHeader + 2 * kSealed) / 57;
            lines.erase(lines.begin() + 5 + static_cast<std::ptrdiff_t>(bodyLines), lines.end() - 2);
            received = testsupport::joined(lines);
        } else {
            received.at(kFileHeader + kStreamHeader + 2 * kSealed + 3) ^= 0x20;
        }
        const auto decrypted = runCli({"decrypt", "--key-file", keyFile}, received);
        EXPECT_EQ(decrypted.exitCode, 1) << decrypted.describe();
        EXPECT_NE(decrypted.err.find("в стандартный вывод уже ушла часть текста: она неполная, доверять ей нельзя"),
                  std::string::npos)
            << decrypted.err;
        ASSERT_GT(decrypted.out.size(), 0u);
        EXPECT_TRUE(sameBytes(decrypted.out, text.substr(0, decrypted.out.size())));
        EXPECT_LE(decrypted.out.size(), 2 * kChunk);
    }
}

TEST_F(CliStrong, RecoverKeyRefusesStrongLettersAndFiles)
{
    for (const char *name : {"strong-letter.txt", "strong-file.klv"}) {
        SCOPED_TRACE(name);
        const auto recovered = runCli({"recover-key", dir.write(name, fixture(name))});
        EXPECT_EQ(recovered.exitCode, 1) << recovered.describe();
        EXPECT_EQ(recovered.out, "");
        EXPECT_EQ(recovered.err.rfind("kloverin-cli: это надёжное письмо (или надёжный файл): его ключ подобрать нельзя", 0),
                  0u)
            << recovered.err;
    }
}

TEST_F(CliStrong, CommandLineMistakesAreUsageErrors)
{
    const std::vector<std::vector<std::string>> mistakes = {
        {"decrypt", "--strong"},
        {"encrypt", "--cost", "64,2"},
        {"encrypt", "--strong", "--cost", "63,2"},
        {"encrypt", "--strong", "--cost", "64,1"},
        {"encrypt", "--strong", "--cost", "1025,2"},
        {"encrypt", "--strong", "--cost", "64,11"},
        {"encrypt", "--strong", "--cost", "64"},
        {"encrypt", "--strong", "--cost", "64,2,1"},
        {"encrypt", "--strong", "--cost", "+64,2"},
        {"encrypt", "--strong", "--strong"},
        {"recover-key", "--strong"},
        {"recover-key", "--cost", "64,2"},
    };
    for (const auto &arguments : mistakes) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        const auto run = runCli(arguments + std::vector<std::string>{"--key-file", keyFile}, "текст");
        EXPECT_EQ(run.exitCode, 2) << run.describe();
        EXPECT_EQ(run.out, "");
    }
    const auto raised = runCli({"encrypt", "--strong", "--armor", "--cost", "96,3", "--key-file", keyFile}, "текст");
    ASSERT_EQ(raised.exitCode, 0) << raised.describe();
    EXPECT_EQ(testsupport::linesOf(raised.out).at(3), "Cost: m=98304, t=3");
}

} // namespace
} // namespace clitest
