// --encoding utf-8: the plain text is UTF-8 at its edge (read by encrypt,
// written by decrypt) while the cipher text stays the Windows-1251 bytes the
// window writes; faulty UTF-8 ends the command with its byte offset and an
// -o file untouched.

#include "ByteAssertions.h"
#include "CliProcess.h"
#include "codepage/Windows1251.h"
#include "PtySession.h"
#include "ScratchDir.h"
#include "support/CaseName.h"
#include "support/CipherReference.h"
#include "support/EveryCode.h"
#include "TestTexts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace clitest {
namespace {

using testsupport::PrintTo;

constexpr std::size_t kMiB = std::size_t(1) << 20;
const std::string kKey = windows1251("ключ Ёё");

struct LetterCase {
    const char *name;
    std::string utf8;     // the plain text as an editor saves it
    std::string codes;    // what the cipher works on
    std::string utf8Back; // what decrypt writes
};

class Utf8Letter : public testing::TestWithParam<LetterCase> {};

TEST_P(Utf8Letter, EncryptsAsTheWindowAndDecryptsBack)
{
    const LetterCase &c = GetParam();
    ScratchDir dir;
    const std::string keyFile = dir.write("key", codepage::utf8FromWindows1251(kKey) + "\n");
    const std::string input = dir.write("letter.txt", c.utf8);

    // Through a file, read in 1 MiB chunks, and through a pipe.
    const auto fromFile = runCli({"encrypt", "--encoding", "utf-8", "--key-file", keyFile, input});
    ASSERT_EQ(fromFile.exitCode, 0) << fromFile.describe();
    EXPECT_TRUE(sameBytes(fromFile.out, testsupport::encrypt(c.codes, kKey)));
    const auto fromPipe = runCli({"encrypt", "--encoding=UTF-8", "--key-file", keyFile}, c.utf8);
    ASSERT_EQ(fromPipe.exitCode, 0) << fromPipe.describe();
    EXPECT_TRUE(sameBytes(fromPipe.out, fromFile.out));

    const auto decrypted = runCli({"decrypt", "--encoding", "utf8", "--key-file", keyFile}, fromFile.out);
    ASSERT_EQ(decrypted.exitCode, 0) << decrypted.describe();
    EXPECT_TRUE(sameBytes(decrypted.out, c.utf8Back));

    // The default is today's: the cipher text of the bytes as they are.
    const auto asBytes = runCli({"decrypt", "--encoding", "cp1251", "--key-file", keyFile}, fromFile.out);
    ASSERT_EQ(asBytes.exitCode, 0) << asBytes.describe();
    EXPECT_TRUE(sameBytes(asBytes.out, c.codes));
}

// "a" and then two-byte letters: the letters' first bytes fall on the odd
// offsets, so the 1 MiB read ends inside one.
std::string letterCutByTheBuffer()
{
    std::string utf8 = "a";
    for (std::size_t i = 0; i < kMiB; ++i)
        utf8 += "Ж";
    return utf8;
}

INSTANTIATE_TEST_SUITE_P(
    Letters, Utf8Letter,
    testing::Values(
        LetterCase{"CrLf", "Привет!\r\nКак дела?\r\n", windows1251("Привет!\r\nКак дела?\r\n"),
                   "Привет!\r\nКак дела?\r\n"},
        LetterCase{"Lf", "Привет!\nКак дела?\n", windows1251("Привет!\nКак дела?\n"), "Привет!\nКак дела?\n"},
        LetterCase{"ByteOrderMarkSkipped", "\xEF\xBB\xBFЁлка", windows1251("Ёлка"), "Ёлка"},
        LetterCase{"EveryCode", codepage::utf8FromWindows1251(testsupport::everyCode()), testsupport::everyCode(),
                   codepage::utf8FromWindows1251(testsupport::everyCode())},
        LetterCase{"CharacterCutByTheBuffer", letterCutByTheBuffer(), windows1251(letterCutByTheBuffer().c_str()),
                   letterCutByTheBuffer()}),
    testsupport::CaseName());

struct FaultCase {
    const char *name;
    std::string utf8;
    std::string message;
};

class Utf8Failure : public testing::TestWithParam<FaultCase> {};

TEST_P(Utf8Failure, EndsWithTheOffsetAndKeepsTheEarlierFile)
{
    const FaultCase &c = GetParam();
    ScratchDir dir;
    const std::string keyFile = dir.write("key", "ключ\n");
    const std::string input = dir.write("letter.txt", c.utf8);
    dir.write("out.txt", "earlier");

    const auto toFile = runCli({"encrypt", "--encoding", "utf-8", "--key-file", keyFile, "-o", dir.path("out.txt"), input});
    EXPECT_EQ(toFile.exitCode, 1) << toFile.describe();
    EXPECT_EQ(toFile.err, "kloverin-cli: " + c.message + "\n");
    EXPECT_EQ(dir.read("out.txt"), "earlier");
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"key", "letter.txt", "out.txt"}));

    const auto toPipe = runCli({"encrypt", "--encoding", "utf-8", "--key-file", keyFile}, c.utf8);
    EXPECT_EQ(toPipe.exitCode, 1) << toPipe.describe();
    EXPECT_EQ(toPipe.err, toFile.err);
}

std::string malformedAfterTwoMiB()
{
    std::string utf8 = letterCutByTheBuffer() + letterCutByTheBuffer();
    utf8 += "\xC0\xAF";
    return utf8;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, Utf8Failure,
    testing::Values(
        FaultCase{"Windows1251Bytes", "Ж" + windows1251("Привет"),
                  "входные данные не в кодировке UTF-8: неверная последовательность в байте 2 (счёт с нуля)"},
        FaultCase{"CutOffAtTheEnd", "\xEF\xBB\xBFЖ\xD0",
                  "входные данные не в кодировке UTF-8: неверная последовательность в байте 5 (счёт с нуля)"},
        FaultCase{"MalformedPastTheFirstBuffers", malformedAfterTwoMiB(),
                  "входные данные не в кодировке UTF-8: неверная последовательность в байте "
                      + std::to_string(2 * (2 * kMiB + 1)) + " (счёт с нуля)"},
        FaultCase{"CharacterWithoutCode", "Ж 中",
                  "во входных данных символ, которого нет в кодировке Windows-1251, в байте 3 (счёт с нуля)"},
        FaultCase{"CodeZero", std::string("Ж\0Ж", 5),
                  "во входных данных код 0 в байте 2 (счёт с нуля); шифр работает только с текстом без кода 0"}),
    testsupport::CaseName());

// A fault found before anything was written leaves stdout empty; the help
// tells that a later one may leave the part before it on stdout.
TEST(Utf8Encoding, FaultInTheFirstChunkWritesNothingToStdout)
{
    ScratchDir dir;
    const std::string keyFile = dir.write("key", "ключ\n");
    const std::string input = dir.write("letter.txt", "Жжжж\xFF");
    const auto result = runCli({"encrypt", "--encoding", "utf-8", "--key-file", keyFile, input});
    EXPECT_EQ(result.exitCode, 1) << result.describe();
    EXPECT_EQ(result.out, "");
}

// encrypt without --encoding of an input the window would ask about
// encrypts the bytes as they are, and says what --encoding utf-8 is for;
// the input's start decides (a sequence cut at its end does not count).
TEST(Utf8Encoding, EncryptOfWhatLooksLikeUtf8WithoutTheOptionWarns)
{
    const std::string warning = "kloverin-cli: предупреждение: вход похож на текст в UTF-8, а зашифрован как байты "
                                "Windows-1251 (при расшифровке русские буквы станут парами знаков); для такого "
                                "текста укажите --encoding utf-8\n";
    const std::string keyWordCipherNotice =
        "kloverin-cli: предупреждение: простой шифр бережёт текст только от беглого взгляда: его ключевое слово "
        "находится по самому шифрованному тексту; не берите это ключевое слово для надёжного письма (--strong)\n";
    std::string longUtf8;
    while (longUtf8.size() < (std::size_t(40) << 10))
        longUtf8 += "Привет, как дела? ";
    const struct {
        const char *name;
        std::string input;
        std::vector<std::string> options;
        bool warned;
    } cases[] = {
        {"Russian in UTF-8", "Привет, как дела?\n", {}, true},
        {"Russian in UTF-8, past the judged start", longUtf8, {}, true},
        {"Russian in UTF-8, encoding given", "Привет, как дела?\n", {"--encoding", "utf-8"}, false},
        {"Russian in UTF-8, cp1251 given", "Привет, как дела?\n", {"--encoding", "cp1251"}, false},
        {"Russian in Windows-1251", windows1251("Привет, как дела?\n"), {}, false},
        {"ASCII", "Hello, how are you?\n", {}, false},
    };
    ScratchDir dir;
    const std::string keyFile = dir.write("key", "ключ\n");
    for (const auto &c : cases) {
        std::vector<std::string> arguments{"encrypt", "--key-file", keyFile, "-o", dir.path("out.enc")};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        arguments.push_back(dir.write("in.txt", c.input));
        const auto result = runCli(arguments);
        ASSERT_EQ(result.exitCode, 0) << c.name << ": " << result.describe();
        EXPECT_EQ(result.err, (c.warned ? warning : "") + keyWordCipherNotice) << c.name;
        if (c.options.empty()) {
            EXPECT_TRUE(sameBytes(dir.read("out.enc"), testsupport::encrypt(c.input, windows1251("ключ")))) << c.name;
        }
    }
}

// The locale kloverin-cli is started in, for as long as it lives.
class LocaleForChild {
public:
    explicit LocaleForChild(const char *locale)
    {
        if (const char *old = std::getenv("LC_ALL"))
            kept_ = old;
        setenv("LC_ALL", locale, 1);
    }
    ~LocaleForChild()
    {
        if (kept_)
            setenv("LC_ALL", kept_->c_str(), 1);
        else
            unsetenv("LC_ALL");
    }
    LocaleForChild(const LocaleForChild &) = delete;
    LocaleForChild &operator=(const LocaleForChild &) = delete;

private:
    std::optional<std::string> kept_;
};

// On a terminal whose locale is UTF-8, decrypt shows the text's letters;
// elsewhere, and where --encoding is given, the bytes go as they are. A
// Windows console shows the letters whatever its code page; under Wine it
// passes them on to the terminal in the locale's character set, with
// control sequences of its own around them.
TEST(Utf8Encoding, DecryptShowsUtf8OnAUtf8Terminal)
{
    ScratchDir dir;
    const std::string keyFile = dir.write("key", "ключ\n");
    const std::string text = windows1251("Привет, как дела?");
    const std::string input = dir.write("letter.enc", testsupport::encrypt(text, windows1251("ключ")));
    const struct {
        const char *locale;
        std::vector<std::string> options;
        std::string shown;
    } cases[] = {
        {"C.UTF-8", {}, "Привет, как дела?"},
        {"C.UTF-8", {"--encoding", "cp1251"}, text},
        {"C", {}, text},
    };
    for (const auto &c : cases) {
        const bool shownAsLetters = std::string(c.locale) == "C.UTF-8" && c.options.empty();
        if (cliHasLauncher() && !shownAsLetters)
            continue;
        LocaleForChild locale(c.locale);
        std::vector<std::string> arguments{"decrypt", "--key-file", keyFile};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        arguments.push_back(input);
        // Standard error off the terminal: the key-word cipher's notice goes there.
        PtySession terminal(arguments, std::string(), std::string(), dir.path("err"));
        EXPECT_EQ(terminal.finish(), 0) << c.locale;
        if (cliHasLauncher())
            EXPECT_NE(terminal.screen().find(c.shown), std::string::npos) << terminal.screen();
        else
            EXPECT_TRUE(sameBytes(terminal.screen(), c.shown)) << c.locale;
    }
}

// A strong letter carries its text's bytes, and its reader tells UTF-8 by
// them: a UTF-8 file encrypted --strong without --encoding is not warned
// of, shows its letters on a UTF-8 terminal, goes to a file as the bytes
// it was, and with --encoding utf-8 stays the UTF-8 it is (not converted
// twice). A Windows-1251 strong letter (the window's) shows its letters on
// the terminal and goes to a file as its Windows-1251 bytes.
TEST(Utf8Encoding, StrongLettersArriveAsWritten)
{
    ScratchDir dir;
    // Long and unrelated words: no weak key word is warned of.
    const std::string keyFile = dir.write("key", "Ёлкин дрозд: 7 зелёных кастрюль, шарф и Волга\n");
    const struct {
        const char *name;
        std::string plain;  // the file encrypted
        std::string shown;  // on the terminal
        std::string asUtf8; // with --encoding utf-8
    } cases[] = {
        {"UTF-8", "Аня, привет!\n", "Аня, привет!", "Аня, привет!\n"},
        {"UTF-8 beyond Windows-1251", "Zoë: 日本 ✓\n", "Zoë: 日本 ✓", "Zoë: 日本 ✓\n"},
        {"Windows-1251", windows1251("Аня, привет!\n"), "Аня, привет!", "Аня, привет!\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string plain = dir.write("plain.txt", c.plain);
        const auto encrypted = runCli({"encrypt", "--strong", "--armor", "--cost", "64,2", "--key-file", keyFile,
                                       "-o", dir.path("letter.txt"), plain});
        ASSERT_EQ(encrypted.exitCode, 0) << encrypted.describe();
        EXPECT_EQ(encrypted.err, "");
        const std::string letter = dir.path("letter.txt");

        const auto toFile = runCli({"decrypt", "--key-file", keyFile, "-o", dir.path("back.txt"), letter});
        ASSERT_EQ(toFile.exitCode, 0) << toFile.describe();
        EXPECT_TRUE(sameBytes(dir.read("back.txt"), c.plain));
        const auto asUtf8 = runCli({"decrypt", "--encoding", "utf-8", "--key-file", keyFile, letter});
        ASSERT_EQ(asUtf8.exitCode, 0) << asUtf8.describe();
        EXPECT_TRUE(sameBytes(asUtf8.out, c.asUtf8));

        LocaleForChild locale("C.UTF-8");
        PtySession terminal({"decrypt", "--key-file", keyFile, letter}, std::string(), std::string(), dir.path("err"));
        EXPECT_EQ(terminal.finish(), 0);
        EXPECT_EQ(dir.read("err"), "");
        EXPECT_NE(terminal.screen().find(c.shown), std::string::npos) << terminal.screen();
    }
}

// A file carried in a strong letter (a code 0 in it) is no text to show:
// its control codes would act on the terminal. Refused there, with a
// pointer to -o; a file gets it byte for byte (CliStrong).
TEST(Utf8Encoding, AFileInAStrongLetterIsNotShownOnATerminal)
{
    ScratchDir dir;
    const std::string keyFile = dir.write("key", "Ёлкин дрозд: 7 зелёных кастрюль, шарф и Волга\n");
    const auto encrypted = runCli({"encrypt", "--strong", "--armor", "--cost", "64,2", "--key-file", keyFile, "-o",
                                   dir.path("letter.txt"), dir.write("photo.jpg", std::string("\xFF\xD8\0\x10JFIF\0", 9))});
    ASSERT_EQ(encrypted.exitCode, 0) << encrypted.describe();
    LocaleForChild locale("C.UTF-8");
    PtySession terminal({"decrypt", "--key-file", keyFile, dir.path("letter.txt")}, std::string(), std::string(),
                        dir.path("err"));
    EXPECT_EQ(terminal.finish(), 1);
    EXPECT_EQ(dir.read("err"), "kloverin-cli: в надёжном письме не текст, а файл (в нём есть код 0): на терминал он "
                               "не выводится, укажите -o ФАЙЛ\n");
    EXPECT_EQ(terminal.screen().find("JFIF"), std::string::npos) << terminal.screen();
}

} // namespace
} // namespace clitest
