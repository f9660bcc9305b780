// Strong letters and files through kloverin-cli: encrypt --strong writes a
// strong file (with --armor a strong letter), decrypt recognises both by
// themselves beside today's forms; round trips at the 64 KiB chunk
// boundaries; the committed fixtures still decrypt (the format does not
// drift between versions or systems); every failure has status 1 and its
// own message, leaves nothing with -o, and on the standard output leaves
// only text its chunk vouched for, told as incomplete.

#include "ByteAssertions.h"
#include "CliProcess.h"
#include "letter/LetterReader.h"
#include "letter/LetterWriter.h"
#include "ScratchDir.h"
#include "support/CommittedFile.h"
#include "support/LetterTransit.h"
#include "support/RandomCodes.h"
#include "TestTexts.h"
#include "TransitAssertions.h"

#include <gtest/gtest.h>

#include <random>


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

// The committed fixtures' text.
std::string fixtureText()
{
    return windows1251("Встречаемся в полдень у старой мельницы.\r\nКлюч — под камнем.\r\n");
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A strong letter with a byte of its content changed and its checksum made
// again: a change made by someone, which the letter form cannot see.
std::string withContentByteChanged(const std::string &letterText, std::size_t at)
{
    letter::LetterReader reader(letter::LetterReader::Versions::KeyWordAndStrong);
    std::string content(letterText.size() + letter::LetterReader::kExtraRoom, '\0');
    content.resize(reader.read(letterText.data(), letterText.size(), content.data()));
    reader.finish();
    content.at(at) ^= 0x20;
    letter::LetterWriter writer(letter::LineEnd::Lf, reader.headerValues());
    std::string changed(letter::LetterWriter::maxWritten(content.size()) + letter::LetterWriter::kMaxFinish, '\0');
    std::size_t size = writer.write(content.data(), content.size(), changed.data());
    size += writer.finish(changed.data() + size);
    changed.resize(size);
    return changed;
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
    EXPECT_EQ(lines[3], "Cost: m=262144, t=3");
    EXPECT_EQ(lines[4].size(), 6u + 32u);
    EXPECT_NE(lines[4], testsupport::linesOf(second.out)[4]);
}

TEST_F(CliStrong, CommittedFixturesDecryptToTheirKnownText)
{
    const std::string text = fixtureText();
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
         "ключевое слово не подходит к этому файлу, или файл изменён; чаще всего ключевое слово набрано не так: "
         "опечатка, «е» вместо «ё» или наоборот, другая раскладка клавиатуры, включённый Caps Lock\n",
         true},
        {"WrongKeyLetter", letter.out, "ключевое слово не подходит к этому письму, или письмо изменено", true},
        {"FirstChunkChanged", withByteChanged(file.out, firstChunk + 100), "ключевое слово не подходит"},
        {"SecondChunkChanged", withByteChanged(file.out, firstChunk + kSealed + 100), "файл изменён или оборван"},
        {"SaltChanged", withByteChanged(file.out, 20), "ключевое слово не подходит"},
        {"CutAtAChunkBoundary", file.out.substr(0, firstChunk + 2 * kSealed), "файл оборван: его конец потерян"},
        {"CutAfterTheStreamHeader", file.out.substr(0, firstChunk), "файл оборван: его конец потерян"},
        {"CutInTheHeader", file.out.substr(0, 20), "файл оборван: его конец потерян"},
        {"CutInTheLastChunk", file.out.substr(0, file.out.size() - 1), "файл изменён или оборван"},
        {"NewerFileVersion", withByte(file.out, 8, '\x03'), "надёжный файл записан в новой версии формата"},
        // Version 1 is the key-word cipher's letter: no strong file has it.
        {"FileVersionOne", withByte(file.out, 8, '\x01'),
         "надёжный файл изменён: номер версии в его заголовке меньше 2, а такого не пишет ни одна версия программы"},
        {"UnknownMethodInFile", withByte(file.out, 9, '\x02'), "надёжный файл зашифрован способом"},
        {"CostAboveCeilingInFile", withByte(file.out, 12, '\x40'), "надёжный файл требует для ключа больше памяти"},
        {"CostBelowMinimumInFile", withByte(file.out, 14, '\x01'), "надёжный файл требует для ключа меньше памяти"},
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
        // The third chunk changed; a letter's checksum made again, so that
        // it reaches the chunks (damage on the way is told before any).
        if (letterForm)
            received = withContentByteChanged(received, kStreamHeader + 2 * kSealed + 3);
        else
            received.at(kFileHeader + kStreamHeader + 2 * kSealed + 3) ^= 0x20;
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

// What a text holds is told by the window's rule: a reply that quotes an
// old letter's end line at its top and 75 KB of text before a strong
// letter holds that letter, by its own version line; a strong file's
// header before a letter is a strong file, whose content does not open.
// The same from a file and a pipe, for decrypt and recover-key.
TEST_F(CliStrong, WhatATextHoldsIsToldAsTheWindowTellsIt)
{
    const std::string letterText = fixture("strong-letter.txt");
    const std::string text = windows1251("Встречаемся в полдень у старой мельницы.\r\nКлюч — под камнем.\r\n");
    std::string quote = "> -----END KLOVERIN LETTER-----\r\n";
    while (quote.size() < 75 * 1000)
        quote += windows1251("> Текст прежнего письма, процитированный в ответе.\r\n");
    const std::string notRecoverable =
        "kloverin-cli: это надёжное письмо (или надёжный файл): его ключ подобрать нельзя, "
        "подбор ключа работает только для шифра ключевым словом\n";
    struct Case {
        const char *name;
        std::string input;
        int status;
        std::string out;
        std::string err;
    };
    const std::vector<Case> cases = {
        {"ReplyQuotingAnOldEndLine", quote + "\r\n" + letterText, 0, text, ""},
        {"StrongFileHeaderBeforeALetter", fixture("strong-file.klv").substr(0, kFileHeader) + "\n" + letterText, 1, "",
         "kloverin-cli: ключевое слово не подходит к этому файлу, или файл изменён; чаще всего ключевое слово набрано "
         "не так: опечатка, «е» вместо «ё» или наоборот, другая раскладка клавиатуры, включённый Caps Lock\n"},
    };
    for (const Case &test : cases) {
        const std::string file = dir.write("input", test.input);
        for (const bool throughPipe : {false, true}) {
            SCOPED_TRACE(testing::Message() << test.name << (throughPipe ? " through a pipe" : " in a file"));
            const auto run = [&](const std::vector<std::string> &command) {
                return throughPipe ? runCli(command, test.input) : runCli(command + std::vector<std::string>{file});
            };
            const auto decrypted = run({"decrypt", "--key-file", keyFile});
            EXPECT_EQ(decrypted.exitCode, test.status) << decrypted.describe();
            EXPECT_TRUE(sameBytes(decrypted.out, test.out));
            EXPECT_EQ(decrypted.err, test.err);
            const auto recovered = run({"recover-key"});
            EXPECT_EQ(recovered.exitCode, 1) << recovered.describe();
            EXPECT_EQ(recovered.out, "");
            EXPECT_EQ(recovered.err, notRecoverable);
        }
    }
}

// A file or letter that holds no chunk is cut off, told at once, without a
// derivation at the cost it states; a cost above the default is told
// before it is paid, and the letter read all the same.
TEST_F(CliStrong, WhatNeedsNoKeyIsCheckedBeforeTheKeyIsDerived)
{
    const std::string file = fixture("strong-file.klv");
    const std::string header = file.substr(0, kFileHeader);
    for (const std::string &input : {header, file.substr(0, kFileHeader + kStreamHeader + 16)}) {
        SCOPED_TRACE(input.size());
        const auto decrypted = runCli({"decrypt", "--key-file", keyFile, dir.write("cut", input)});
        EXPECT_EQ(decrypted.exitCode, 1) << decrypted.describe();
        EXPECT_EQ(decrypted.err, "kloverin-cli: файл оборван: его конец потерян\n");
    }
    const std::vector<std::string> lines = testsupport::linesOf(fixture("strong-letter.txt"));
    const std::string emptyContent =
        testsupport::joined({lines[0], lines[1], lines[2], lines[3], lines[4], "Checksum: 00000000", lines.back()});
    const auto decrypted = runCli({"decrypt", "--key-file", keyFile}, emptyContent);
    EXPECT_EQ(decrypted.exitCode, 1) << decrypted.describe();
    EXPECT_EQ(decrypted.err, "kloverin-cli: письмо оборвано: его конец потерян\n");

    const auto dearer = runCli({"encrypt", "--strong", "--cost", "512,4", "--key-file", keyFile}, "текст");
    ASSERT_EQ(dearer.exitCode, 0) << dearer.describe();
    const auto read = runCli({"decrypt", "--key-file", keyFile}, dearer.out);
    EXPECT_EQ(read.exitCode, 0) << read.describe();
    EXPECT_EQ(read.out, "текст");
    EXPECT_EQ(read.err, "kloverin-cli: ключ этого файла дороже обычного: 512 МиБ памяти и 4 прохода, его получение "
                        "займёт около 3 секунд\n");
}

TEST_F(CliStrong, CommandLineMistakesAreUsageErrors)
{
    const std::vector<std::vector<std::string>> mistakes = {
        {"decrypt", "--strong", "--cost", "64,2"},
        {"decrypt", "--cost", "64,2"},
        {"encrypt", "--cost", "64,2"},
        {"encrypt", "--strong", "--cost", "63,2"},
        {"encrypt", "--strong", "--cost", "64,1"},
        {"encrypt", "--strong", "--cost", "1025,2"},
        {"encrypt", "--strong", "--cost", "513,2"},
        {"encrypt", "--strong", "--cost", "64,11"},
        {"encrypt", "--strong", "--cost", "64,5"},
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

// The committed strong letter made to look like a key-word letter: version
// 1, its three header lines dropped. Its checksum still holds, so the
// key-word cipher decrypts its content into garbage.
std::string downgradedStrongLetter()
{
    std::string letter = fixture("strong-letter.txt");
    letter.replace(letter.find("Version: 2"), 10, "Version: 1");
    for (const char *name : {"Method: ", "Cost: ", "Salt: "}) {
        const std::size_t line = letter.find(name);
        letter.erase(line, letter.find('\n', line) + 1 - line);
    }
    return letter;
}

const std::string kNotStrong = "kloverin-cli: вход — не надёжное письмо и не надёжный файл: decrypt --strong "
                               "расшифровывает только их, подлинность которых проверяется\n";

// decrypt --strong takes only what its key vouches for: anything else is
// refused before a byte is written, and -o keeps the earlier file.
TEST_F(CliStrong, DecryptStrongRefusesAllButStrongForms)
{
    const std::string keyWordLetter = runCli({"encrypt", "--armor", "--key-file", keyFile}, "Привет").out;
    ASSERT_NE(keyWordLetter.find("Version: 1"), std::string::npos);
    const std::string raw = runCli({"encrypt", "--key-file", keyFile, "-o", dir.path("raw.enc")}, "Привет").out;
    const struct {
        const char *name;
        std::string input;
    } refused[] = {
        {"a strong letter made version 1", downgradedStrongLetter()},
        {"a key-word letter", keyWordLetter},
        {"raw cipher text", dir.read("raw.enc")},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.name);
        const std::string input = dir.write("input", c.input);
        const auto toStdout = runCli({"decrypt", "--strong", "--key-file", keyFile, input});
        EXPECT_EQ(toStdout.exitCode, 1) << toStdout.describe();
        EXPECT_EQ(toStdout.out, "");
        EXPECT_EQ(toStdout.err, kNotStrong);
        dir.write("earlier.txt", "прежний результат");
        const auto toFile = runCli({"decrypt", "--strong", "--key-file", keyFile, "-o", dir.path("earlier.txt"), input});
        EXPECT_EQ(toFile.exitCode, 1) << toFile.describe();
        EXPECT_EQ(dir.read("earlier.txt"), "прежний результат");
    }
    const std::string text = fixtureText();
    for (const char *name : {"strong-letter.txt", "strong-file.klv"}) {
        SCOPED_TRACE(name);
        const auto decrypted = runCli({"decrypt", "--strong", "--key-file", keyFile, dir.write(name, fixture(name))});
        ASSERT_EQ(decrypted.exitCode, 0) << decrypted.describe();
        EXPECT_EQ(decrypted.err, "");
        EXPECT_TRUE(sameBytes(decrypted.out, text));
    }
}

// Without --strong the downgraded letter still decrypts, as any key-word
// letter does, and the user is told that nothing vouched for the result.
TEST_F(CliStrong, PlainDecryptTellsTheKeyWordCipherChecksNothing)
{
    const auto decrypted = runCli({"decrypt", "--key-file", keyFile, dir.write("input", downgradedStrongLetter())});
    ASSERT_EQ(decrypted.exitCode, 0) << decrypted.describe();
    EXPECT_EQ(decrypted.err.rfind(kKeyWordCipherNotChecked, 0), 0u) << decrypted.err;
    // The content, stream header and tag, decrypted as if it were cipher bytes.
    EXPECT_EQ(decrypted.out.size(), fixtureText().size() + 24 + 17);
}

// A strong file carries any bytes, a code 0 too (a photo, an archive): they
// come back byte for byte; the key-word cipher still refuses a code 0.
TEST_F(CliStrong, AnyBytesMakeAStrongFile)
{
    std::mt19937 random(105);
    std::string bytes = testsupport::randomCodes(random, 3 * kChunk);
    bytes[0] = bytes[105] = bytes[kChunk] = bytes.back() = '\0';
    const std::string photo = dir.write("photo.jpg", bytes);
    for (const bool letterForm : {false, true}) {
        SCOPED_TRACE(letterForm ? "letter" : "file");
        std::vector<std::string> arguments = {"encrypt", "--strong", "--key-file", keyFile, "-o", dir.path("sealed")};
        if (letterForm)
            arguments.push_back("--armor");
        const auto encrypted = runCli(arguments + kQuick + std::vector<std::string>{photo});
        ASSERT_EQ(encrypted.exitCode, 0) << encrypted.describe();
        EXPECT_EQ(encrypted.err, "");
        const auto decrypted = runCli({"decrypt", "--key-file", keyFile, "-o", dir.path("back.jpg"), dir.path("sealed")});
        ASSERT_EQ(decrypted.exitCode, 0) << decrypted.describe();
        EXPECT_EQ(decrypted.err, "");
        EXPECT_TRUE(sameBytes(dir.read("back.jpg"), bytes));
    }
    const auto keyWordCipher = runCli({"encrypt", "--key-file", keyFile, "-o", dir.path("weak"), photo});
    EXPECT_EQ(keyWordCipher.exitCode, 1) << keyWordCipher.describe();
    EXPECT_EQ(keyWordCipher.err, "kloverin-cli: во входных данных код 0 в байте 0 (счёт с нуля); шифр работает "
                                 "только с текстом без кода 0\n");
}

} // namespace
} // namespace clitest
