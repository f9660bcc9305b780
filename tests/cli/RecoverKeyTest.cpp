// recover-key: the key on stdout as the line --key-file reads, nothing else
// there, the report on stderr, and status 1 with a reason where no key can
// be trusted.

#include "CliProcess.h"
#include "codepage/Windows1251.h"
#include "ScratchDir.h"
#include "support/CipherReference.h"
#include "support/RussianTexts.h"
#include "TestTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <random>
#include <sstream>

namespace clitest {
namespace {

std::string keyLine(const std::string &key)
{
    return codepage::utf8FromWindows1251(key) + "\n";
}

struct RecoveryCase {
    const char *name;
    std::string key;
    bool crlf;
};

// Words, a key with "я" (code 255, which shifts by nothing), codes a user
// cannot type but a key file can hold, and a key of one character.
std::vector<RecoveryCase> recoveryCases()
{
    std::mt19937 random(21);
    return {
        {"russian word, CR LF", windows1251("подснежник"), true},
        {"word with я, LF", windows1251("Земляника я"), false},
        {"random codes, LF", randomKey(random, 9), false},
        {"one character, CR LF", windows1251("ж"), true},
    };
}

TEST(RecoverKey, TheKeyItWritesDecryptsTheText)
{
    ScratchDir dir;
    for (const auto &c : recoveryCases()) {
        SCOPED_TRACE(c.name);
        const std::string plain = testsupport::windows1251Text(testsupport::kLetterUtf8, c.crlf);
        const std::string cipher = dir.write("letter.enc", testsupport::encrypt(plain, c.key));

        // From a file, and from the standard input.
        const auto fromFile = runCli({"recover-key", cipher});
        ASSERT_EQ(fromFile.exitCode, 0) << fromFile.describe();
        EXPECT_EQ(fromFile.out, keyLine(c.key));
        EXPECT_EQ(fromFile.err, "");
        const auto fromPipe = runCli({"recover-key"}, dir.read("letter.enc"));
        EXPECT_EQ(fromPipe.exitCode, 0) << fromPipe.describe();
        EXPECT_EQ(fromPipe.out, fromFile.out);

        // The promise of the help: the output is a key file as it stands.
        const std::string keyFile = dir.write("key.txt", fromFile.out);
        const auto decrypted = runCli({"decrypt", "--key-file", keyFile, cipher});
        ASSERT_EQ(decrypted.exitCode, 0) << decrypted.describe();
        EXPECT_EQ(decrypted.out, plain);
    }
}

// A letter gives its key as the cipher bytes it carries, as decrypt reads it;
// a damaged one is refused as decrypt refuses it.
TEST(RecoverKey, ALetterIsReadFirst)
{
    ScratchDir dir;
    const std::string key = windows1251("черёмуха");
    const std::string keyFile = dir.write("key", codepage::utf8FromWindows1251(key) + "\n");
    const std::string plain = dir.write("plain", testsupport::windows1251Text(testsupport::kLetterUtf8, true));
    const auto letter = runCli({"encrypt", "--armor", "--key-file", keyFile, plain});
    ASSERT_EQ(letter.exitCode, 0) << letter.describe();
    const std::string quoted = "Пишу тебе:\n\n" + letter.out + "\nдо встречи\n";

    const auto result = runCli({"recover-key"}, quoted);
    ASSERT_EQ(result.exitCode, 0) << result.describe();
    EXPECT_EQ(result.out, keyLine(key));

    std::string damaged = letter.out;
    const std::size_t body = damaged.find('\n', damaged.find("BEGIN")) + 5;
    damaged[body] = damaged[body] == 'A' ? 'B' : 'A';
    const auto refused = runCli({"recover-key"}, damaged);
    EXPECT_EQ(refused.exitCode, 1) << refused.describe();
    EXPECT_EQ(refused.out, "");
    EXPECT_NE(refused.err.find("kloverin-cli: "), std::string::npos) << refused.err;
    const auto decryptRefused = runCli({"decrypt", "--key-file", keyFile}, damaged);
    EXPECT_EQ(decryptRefused.exitCode, 1);
    EXPECT_EQ(refused.err, decryptRefused.err); // the same words for the same damage
}

TEST(RecoverKey, ARepeatingKeyComesOutAsItsShortestPart)
{
    const std::string plain = testsupport::windows1251Text(testsupport::kStoryUtf8, false);
    const auto result = runCli({"recover-key"}, testsupport::encrypt(plain, windows1251("лесполеслесполес")));
    ASSERT_EQ(result.exitCode, 0) << result.describe();
    EXPECT_EQ(result.out, keyLine(windows1251("лесполес")));
}

TEST(RecoverKey, ReportGoesToStderrWithTheChartAndEachPosition)
{
    const std::string key = windows1251("ключик");
    const std::string plain = testsupport::windows1251Text(testsupport::kLetterUtf8, true);
    const auto result = runCli({"recover-key", "--report", "--max-length", "20"},
                               testsupport::encrypt(plain, key));
    ASSERT_EQ(result.exitCode, 0) << result.describe();
    EXPECT_EQ(result.out, keyLine(key));
    const std::string &report = result.err;
    std::string unwrapped = report;
    std::replace(unwrapped.begin(), unwrapped.end(), '\n', ' ');
    EXPECT_NE(report.find("Длина ключа: 6."), std::string::npos) << report;
    EXPECT_NE(unwrapped.find("по 7 байт шифртекста на символ ключа"), std::string::npos) << report;
    EXPECT_EQ(report.find("Внимание"), std::string::npos) << report;
    // One bar per length up to --max-length, the chosen one marked.
    for (int length = 1; length <= 20; ++length) {
        const std::string label = (length < 10 ? "    " : "   ") + std::to_string(length) + " |";
        const std::size_t line = report.find("\n" + label);
        ASSERT_NE(line, std::string::npos) << label << "\n" << report;
        const std::string text = report.substr(line + 1, report.find('\n', line + 1) - line - 1);
        EXPECT_EQ(text.find("<- выбрана") != std::string::npos, length == 6) << text;
    }
    EXPECT_EQ(report.find("\n   21 |"), std::string::npos);
    // Each key position with its code and runners-up.
    EXPECT_NE(report.find("    1  «к» 234"), std::string::npos) << report;
    EXPECT_NE(report.find("    6  «к» 234"), std::string::npos) << report;
    EXPECT_EQ(report.find("    7  «"), std::string::npos) << report;
}

// From 5 cipher bytes per key character the key is right in 19 texts of 20
// and is given, with a warning on stderr below the 7 that make it certain.
TEST(RecoverKey, AKeyFromAShortTextComesWithAWarning)
{
    const std::string letter = testsupport::windows1251Text(testsupport::kLetterUtf8, true);
    const std::string key = windows1251("длинныйключ!");
    for (const auto &[size, bytes] : {std::pair<std::size_t, const char *>{75, "75 байт"}, {83, "83 байта"}}) {
        SCOPED_TRACE(size);
        const auto result = runCli({"recover-key"}, testsupport::encrypt(letter.substr(0, size), key));
        ASSERT_EQ(result.exitCode, 0) << result.describe();
        EXPECT_EQ(result.out, keyLine(key));
        EXPECT_EQ(result.err, "kloverin-cli: предупреждение: ключ может оказаться неверным: текст короткий ("
                                  + std::string(bytes) + "), а чтобы быть уверенным в ключе длиной 12, нужно "
                                  "не меньше 84 байт; проверьте, читается ли расшифровка\n");
    }
    const auto certain = runCli({"recover-key"}, testsupport::encrypt(letter.substr(0, 84), key));
    ASSERT_EQ(certain.exitCode, 0) << certain.describe();
    EXPECT_EQ(certain.out, keyLine(key));
    EXPECT_EQ(certain.err, "");
}

// Characters, not bytes.
std::size_t columns(std::string_view utf8)
{
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Long texts give long figures, short ones a warning, random bytes another:
// every line still fits a terminal of 80 columns.
TEST(RecoverKey, ReportFitsEightyColumns)
{
    const std::string plain = testsupport::windows1251Text(testsupport::kStoryUtf8, true);
    std::string long_;
    while (long_.size() < (std::size_t(1) << 20))
        long_ += plain;
    std::mt19937 random(5);
    const std::vector<std::pair<const char *, std::string>> inputs{
        {"a megabyte", testsupport::encrypt(long_, windows1251("ключ"))},
        {"a short text", testsupport::encrypt(plain.substr(0, 90), windows1251("длинный ключ"))},
        {"random bytes", testsupport::encrypt(plain.substr(0, 600), randomKey(random, 200))},
        {"control codes in the key", testsupport::encrypt(plain, std::string("\x01\x98\xA0\xAD", 4))},
    };
    for (const auto &[name, input] : inputs) {
        SCOPED_TRACE(name);
        const auto result = runCli({"recover-key", "--report"}, input);
        ASSERT_NE(result.err.find("Символы ключа"), std::string::npos) << result.describe();
        std::istringstream lines(result.err);
        // The report's lines; a message is one line, as every message is.
        for (std::string line; std::getline(lines, line);) {
            if (!line.starts_with("kloverin-cli: ")) {
                EXPECT_LE(columns(line), 80u) << line;
            }
        }
    }
}

TEST(RecoverKey, RefusesWhatGivesNoTrustworthyKey)
{
    ScratchDir dir;
    const std::string letter = testsupport::windows1251Text(testsupport::kLetterUtf8, true);
    std::mt19937 random(7);
    std::string noise = testsupport::encrypt(letter, randomKey(random, 400));

    std::string withZero = testsupport::encrypt(letter, windows1251("ключ"));
    withZero[123] = '\0';
    // A key with a CR, which no key file line can hold.
    const std::string keyWithCr = windows1251("да\rнет");

    const struct {
        const char *name;
        std::string input;
        std::vector<std::string> options;
        std::string reason;
    } cases[] = {
        {"empty", "", {}, "входные данные пусты"},
        {"code 0", withZero, {}, "код 0 в байте 123"},
        {"50 bytes for a key of 12",
         testsupport::encrypt(letter.substr(0, 50), windows1251("длинныйключ!")),
         {},
         "нужно не меньше 60 байт (по 5 байт шифртекста на символ ключа)"},
        {"a key longer than a short text shows",
         testsupport::encrypt(letter.substr(0, 300), randomKey(random, 100)),
         {},
         "ни один ключ длиной до 64 не объясняет этот текст: это не шифртекст русского текста, или ключ длиннее"},
        {"a key longer than --max-length",
         testsupport::encrypt(letter, windows1251("пятерка")),
         {"--max-length", "4"},
         "ни один ключ длиной до 4 не объясняет этот текст: если ключ длиннее, дайте --max-length больше (этот "
         "текст может показать ключ длиной до " + std::to_string(letter.size() / 7) + ")"},
        {"a key longer than the default --max-length", noise, {}, "если ключ длиннее, дайте --max-length больше"},
        {"one code repeated", std::string(2000, 'A'), {}, "повторяет сам себя с периодом 1 байт"},
        {"CR in the key", testsupport::encrypt(letter, keyWithCr), {}, "на месте 3 перевод строки (код 13)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> arguments{"recover-key"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const auto result = runCli(arguments, c.input);
        EXPECT_EQ(result.exitCode, 1) << result.describe();
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find(c.reason), std::string::npos) << result.err;
    }
}

// Ended by a signal as encrypt and decrypt are: status 1 and a word, not
// the signal's default death.
TEST(RecoverKeyInterrupt, EndsWithStatus1)
{
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        CliProcess process({"recover-key"});
        // More than a pipe holds: once it is sent, the program is reading.
        process.send(std::string(std::size_t(1) << 20, 'A'));
        process.signal(signal);
        const ProcessResult result = process.wait();
        EXPECT_EQ(result.exitCode, 1) << result.describe();
        EXPECT_EQ(result.err, "kloverin-cli: прервано\n");
    }
}

TEST(RecoverKey, ReadFailuresAreReported)
{
    ScratchDir dir;
    const auto missing = runCli({"recover-key", dir.path("no-such-file")});
    EXPECT_EQ(missing.exitCode, 1) << missing.describe();
    EXPECT_NE(missing.err.find("не удалось открыть входной файл"), std::string::npos) << missing.err;
    std::filesystem::create_directory(dir.path("folder"));
    const auto folder = runCli({"recover-key", dir.path("folder")});
    EXPECT_EQ(folder.exitCode, 1) << folder.describe();
    EXPECT_NE(folder.err.find("ошибка чтения файла"), std::string::npos) << folder.err;
    EXPECT_EQ(missing.out + folder.out, "");
}

} // namespace
} // namespace clitest
