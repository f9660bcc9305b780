// The letter form through kloverin-cli: encrypt --armor writes it, decrypt
// recognises it by itself (within the first 64 KiB), through what mail and
// messengers do to it; damage is an error with status 1 and no -o file; raw
// cipher text is never written to a terminal.

#include "ByteAssertions.h"
#include "CliProcess.h"
#include "codepage/Windows1251.h"
#include "letter/Letter.h"
#include "PtySession.h"
#include "ScratchDir.h"
#include "support/CipherReference.h"
#include "support/EveryCode.h"
#include "support/LetterTransit.h"
#include "support/RandomCodes.h"
#include "support/RussianTexts.h"
#include "TestTexts.h"
#include "TransitAssertions.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace clitest {
namespace {

// Drives encrypt --armor, decrypt and recover-key as separate processes and compares their output
// with letters and texts built inside the test. The CliLetterForm fixture gives a test its own
// directory and key file, so a letter from encryptToLetter can be altered in memory and handed
// back under the same key. The tests go from round trips to changes in transit, damage, the search
// limit and terminal output. Loops that check for a missing output file depend on an earlier pass
// having removed its own.
constexpr std::size_t kMiB = std::size_t(1) << 20;
// 65536 bytes. The greeting lengths below are computed from this value, so it has to agree with
// the limit the CLI applies.
constexpr std::size_t kLetterSearch = std::size_t(64) << 10;

// The Windows build writes its letters with CR LF.
letter::LineEnd cliLineEnd()
{
    // Letters are compared byte for byte with writeLetter's, so the line ends must match the build
    // under test; a launcher marks the Windows one.
    return cliHasLauncher() ? letter::LineEnd::CrLf : letter::LineEnd::Lf;
}

class CliLetterForm : public testing::Test {
protected:
    // The key member stays in Windows-1251 for the reference cipher, while the CLI expects its key
    // file in UTF-8. The line break is not part of the key.
    void SetUp() override { keyFile = dir.write("key.txt", codepage::utf8FromWindows1251(key) + "\n"); }

    // Feeds Windows-1251 text through stdin and returns the whole result, with the letter in its
    // out member. The exit status is not checked here, so callers assert it before using the
    // letter.
    ProcessResult encryptToLetter(const std::string &text)
    {
        return runCli({"encrypt", "--armor", "--key-file", keyFile}, text);
    }

    ScratchDir dir;
    std::string key = windows1251("ключ письма");
    std::string keyFile;
};

TEST_F(CliLetterForm, EveryCodeAndRandomTextsComeBack)
{
    // The seed is fixed, so a failing text can be produced again.
    std::mt19937 random(19);
    std::vector<std::string> texts = {testsupport::everyCode()};
    // Around the Base64 line (57 bytes) and the 1 MiB buffer.
    for (const std::size_t size : {std::size_t(1), std::size_t(57), std::size_t(58), kMiB - 1, kMiB + 2})
        texts.push_back(testsupport::randomCodes(random, size));
    // At 57 bytes the Base64 line is exactly full with 76 characters, and at 58 a second line
    // starts. The sizes 1048575 and 1048578 lie on either side of the buffer's 1048576.
    for (const std::string &text : texts) {
        SCOPED_TRACE(text.size());
        const auto encrypted = encryptToLetter(text);
        ASSERT_EQ(encrypted.exitCode, 0) << encrypted.describe();
        // Checks the letter against an independent construction. A mistake that encrypt and
        // decrypt share would cancel out in the round trip below and go unnoticed there.
        EXPECT_TRUE(sameBytes(encrypted.out, letter::writeLetter(testsupport::encrypt(text, key), cliLineEnd())));

        // Nothing tells decrypt that this is a letter; it has to recognise the form from the
        // input.
        const auto decrypted = runCli({"decrypt", "--key-file", keyFile}, encrypted.out);
        ASSERT_EQ(decrypted.exitCode, 0) << decrypted.describe();
        EXPECT_TRUE(sameBytes(decrypted.out, text));
    }
}

TEST_F(CliLetterForm, ThroughFilesAndInUtf8)
{
    const std::string utf8 = "Встречаемся в полдень.\nКлюч — у старой мельницы.\n";
    const std::string input = dir.write("text.txt", utf8);
    const auto encrypted =
        runCli({"encrypt", "--armor", "--encoding", "utf-8", "--key-file", keyFile, "-o", dir.path("letter.txt"), input});
    ASSERT_EQ(encrypted.exitCode, 0) << encrypted.describe();
    // The cipher works on Windows-1251 codes even when the files are UTF-8, so the expected letter
    // is built from the converted text.
    EXPECT_TRUE(sameBytes(dir.read("letter.txt"),
                          letter::writeLetter(testsupport::encrypt(windows1251(utf8.c_str()), key), cliLineEnd())));

    const auto decrypted = runCli(
        {"decrypt", "--encoding", "utf-8", "--key-file", keyFile, "-o", dir.path("back.txt"), dir.path("letter.txt")});
    ASSERT_EQ(decrypted.exitCode, 0) << decrypted.describe();
    EXPECT_TRUE(sameBytes(dir.read("back.txt"), utf8));
}

// A letter of several buffers comes back whole from a file, and one followed
// by more text than the buffer holds ends the program as soon as the letter
// has, the rest unread.
TEST_F(CliLetterForm, ThroughFilesOfManyBuffersWithTextAfterTheLetter)
{
    std::mt19937 random(23);
    // This is 3145733 bytes: the 5 beyond 3 MiB leave the last buffer partly filled and two bytes
    // over in the last Base64 group of three.
    const std::string text = testsupport::randomCodes(random, 3 * kMiB + 5);
    const auto encrypted =
        runCli({"encrypt", "--armor", "--key-file", keyFile, "-o", dir.path("letter.txt"), dir.write("text.txt", text)});
    ASSERT_EQ(encrypted.exitCode, 0) << encrypted.describe();
    const std::string letterText = dir.read("letter.txt");
    for (const std::size_t after : {std::size_t(0), 5 * kMiB}) {
        SCOPED_TRACE(after);
        // The added dashes contain no line break, so the second pass has 5242880 characters of a
        // single line after the letter.
        const std::string input = dir.write("mail.txt", letterText + std::string(after, '-'));
        const auto decrypted = runCli({"decrypt", "--key-file", keyFile, "-o", dir.path("back.txt"), input});
        ASSERT_EQ(decrypted.exitCode, 0) << decrypted.describe();
        EXPECT_TRUE(sameBytes(dir.read("back.txt"), text));
    }
}

TEST_F(CliLetterForm, DecryptReadsTheLetterThroughWhatTransitDoes)
{
    // The CR LF pairs here are part of the encrypted text. They must come back unchanged whatever
    // happens to the line ends of the letter around them.
    const std::string text = windows1251("Моя дорогая,\r\nя пишу тебе из Ярославля.\r\n") + testsupport::everyCode();
    const auto sent = encryptToLetter(text);
    ASSERT_EQ(sent.exitCode, 0) << sent.describe();
    expectDecryptsAfterHarmlessChanges(sent.out, text, keyFile);
}

TEST_F(CliLetterForm, DamageIsAnErrorAndNothingIsWritten)
{
    const std::string text = windows1251("Встречаемся в полдень у старой мельницы. ") + testsupport::everyCode();
    const auto sent = encryptToLetter(text);
    ASSERT_EQ(sent.exitCode, 0) << sent.describe();
    std::vector<testsupport::LetterChange> changes = testsupport::harmfulChanges();
    // Puts a small L in place of the capital I, a change hard to see by eye. The lambda takes its
    // string by value and so alters a copy; if BEGIN were absent, replace would throw instead of
    // passing the letter on unchanged.
    changes.push_back({"DamagedBeginLine", [](std::string t) { return t.replace(t.find("BEGIN"), 5, "BEGlN"); }});
    for (const testsupport::LetterChange &change : changes) {
        SCOPED_TRACE(change.name);
        const std::string received = dir.write("received.txt", change.apply(sent.out));
        // Written anew for each change, so one pass cannot hide what an earlier one did to the
        // file.
        dir.write("earlier.txt", "прежний результат");
        const auto decrypted = runCli({"decrypt", "--key-file", keyFile, "-o", dir.path("earlier.txt"), received});
        EXPECT_EQ(decrypted.exitCode, 1) << decrypted.describe();
        // Finding the prefix at position 0 means the message starts with it; the rest depends on
        // the kind of damage.
        EXPECT_EQ(decrypted.err.rfind("kloverin-cli: письмо повреждено в пути: ", 0), 0u) << decrypted.err;
        EXPECT_EQ(dir.read("earlier.txt"), "прежний результат");
        // The full listing would reveal a leftover temporary file. The extra parentheses keep the
        // commas between the braces from splitting the macro's arguments.
        EXPECT_EQ(dir.entries(), (std::vector<std::string>{"earlier.txt", "key.txt", "received.txt"}));
    }
}

TEST_F(CliLetterForm, DamageMessageNamesTheLine)
{
    const auto sent = encryptToLetter(testsupport::everyCode());
    ASSERT_EQ(sent.exitCode, 0) << sent.describe();
    std::vector<std::string> lines = testsupport::linesOf(sent.out);
    lines[3][7] = '*';
    const auto decrypted = runCli({"decrypt", "--key-file", keyFile}, testsupport::joined(lines));
    EXPECT_EQ(decrypted.exitCode, 1) << decrypted.describe();
    EXPECT_EQ(decrypted.err, "kloverin-cli: письмо повреждено в пути: посторонний символ в строке 4, позиция 8\n");
}

// The letter's mark, "KLOVERIN LETTER", must lie within the first 64 KiB
// (it starts 11 characters into the begin line), whether the input is a
// file or a pipe, for decrypt and recover-key alike; a letter further on
// is refused, never decrypted raw into garbage.
TEST_F(CliLetterForm, ALetterIsLookedForInTheFirst64KiBOfAFileOrAPipe)
{
    // The same letter goes to recover-key, which is given no key and must find it from the cipher
    // text, so random codes would not do here.
    const std::string text = testsupport::windows1251Text(testsupport::kLetterUtf8, true);
    const auto sent = encryptToLetter(text);
    ASSERT_EQ(sent.exitCode, 0) << sent.describe();
    // Eleven characters of "-----BEGIN " and fifteen of the mark: it ends 26 bytes after the start
    // of the begin line.
    const std::size_t markEnd = 11 + 15;
    const std::string tooFar = "письмо начинается дальше первых 64 КиБ текста";
    // The greetings are 65510 and 65511 bytes. With the first the mark ends exactly at 65536 and
    // is found; with the second it ends at 65537 and is not.
    for (const std::size_t greeting : {kLetterSearch - markEnd, kLetterSearch - markEnd + 1}) {
        const bool found = greeting + markEnd <= kLetterSearch;
        // The line break is the last byte of the greeting, so the begin line starts a line of its
        // own at offset greeting.
        const std::string input = std::string(greeting - 1, 'x') + "\n" + sent.out;
        const std::string file = dir.write("far.txt", input);
        for (const bool throughPipe : {false, true}) {
            SCOPED_TRACE(testing::Message() << greeting << (throughPipe ? " through a pipe" : " in a file"));
            // Takes the arguments by value, so adding the file name does not touch the caller's
            // list. With a file, stdin gets nothing.
            const auto run = [&](std::vector<std::string> arguments) {
                if (!throughPipe)
                    arguments.push_back(file);
                return runCli(arguments, throughPipe ? input : std::string());
            };
            const auto decrypted = run({"decrypt", "--key-file", keyFile, "-o", dir.path("out")});
            const auto recovered = run({"recover-key"});
            if (found) {
                ASSERT_EQ(decrypted.exitCode, 0) << decrypted.describe();
                EXPECT_TRUE(sameBytes(dir.read("out"), text));
                ASSERT_EQ(recovered.exitCode, 0) << recovered.describe();
                EXPECT_EQ(recovered.out, codepage::utf8FromWindows1251(key) + "\n");
                // The far greeting comes next and expects no output file; one left from this pass
                // would make that check fail.
                std::filesystem::remove(dir.path("out"));
            } else {
                EXPECT_EQ(decrypted.exitCode, 1) << decrypted.describe();
                EXPECT_NE(decrypted.err.find(tooFar), std::string::npos) << decrypted.err;
                EXPECT_FALSE(std::filesystem::exists(dir.path("out")));
                EXPECT_EQ(recovered.exitCode, 1) << recovered.describe();
                EXPECT_NE(recovered.err.find(tooFar), std::string::npos) << recovered.err;
            }
        }
    }
}

// A letter refused for lying past the first 64 KiB writes nothing to the
// standard output either, from a file and a pipe alike: the raw cipher
// text before it is not decrypted first.
TEST_F(CliLetterForm, ALetterTooFarOnWritesNothingToTheStandardOutput)
{
    const auto sent = encryptToLetter(windows1251("Привет"));
    ASSERT_EQ(sent.exitCode, 0) << sent.describe();
    // The 500000 bytes before the letter are far more than the 65536 searched. A CLI that
    // decrypted while still looking would have printed some of them by the time it met the letter.
    const std::string input = std::string(500 * 1000, 'x') + "\n" + sent.out;
    const std::string file = dir.write("far.txt", input);
    for (const bool throughPipe : {false, true}) {
        SCOPED_TRACE(throughPipe ? "through a pipe" : "in a file");
        const auto decrypted = throughPipe ? runCli({"decrypt", "--key-file", keyFile}, input)
                                           : runCli({"decrypt", "--key-file", keyFile, file});
        EXPECT_EQ(decrypted.exitCode, 1) << decrypted.describe();
        // Comparing the size keeps a failure from printing the unwanted output itself.
        EXPECT_EQ(decrypted.out.size(), 0u);
        EXPECT_EQ(decrypted.err, "kloverin-cli: письмо начинается дальше первых 64 КиБ текста, а там его не ищут: "
                                 "удалите текст перед строкой «-----BEGIN KLOVERIN LETTER-----»\n");
    }
}

// A letter saved in UTF-16 (a text editor's "Unicode") is looked for by the
// same rule: one too far on is told as such, not as the code 0 that UTF-16
// puts in nearly every other byte.
TEST_F(CliLetterForm, ALetterInUtf16IsLookedForInTheFirst64KiBToo)
{
    const std::string text = testsupport::windows1251Text(testsupport::kLetterUtf8, true);
    const auto sent = encryptToLetter(text);
    ASSERT_EQ(sent.exitCode, 0) << sent.describe();
    // Widens each character to two bytes, the zero after it in little-endian order and before it
    // in big-endian. This is right for ASCII only, which is enough for the letter and its
    // greeting. Only the little-endian form gets a byte order mark, so the other has to be
    // recognised without one.
    const auto utf16 = [](const std::string &ascii, bool littleEndian) {
        std::string result = littleEndian ? "\xFF\xFE" : "";
        for (const char c : ascii)
            result += littleEndian ? std::string{c, '\0'} : std::string{'\0', c};
        return result;
    };
    for (const bool littleEndian : {true, false}) {
        // The limit counts bytes, not characters. A greeting of 32768 characters already fills
        // 65536 bytes in UTF-16, so the letter lies too far on, although in characters it would be
        // well within the limit.
        for (const std::size_t greeting : {std::size_t{10}, kLetterSearch / 2}) {
            SCOPED_TRACE(testing::Message() << (littleEndian ? "little-endian with its mark, " : "big-endian, ")
                                            << greeting << " characters before the letter");
            const std::string file = dir.write("utf16.txt", utf16(std::string(greeting, 'x') + "\n" + sent.out,
                                                                  littleEndian));
            const auto decrypted = runCli({"decrypt", "--key-file", keyFile, "-o", dir.path("out"), file});
            const auto recovered = runCli({"recover-key", file});
            if (greeting == 10) {
                ASSERT_EQ(decrypted.exitCode, 0) << decrypted.describe();
                EXPECT_TRUE(sameBytes(dir.read("out"), text));
                // The next greeting is too long and expects no such file.
                std::filesystem::remove(dir.path("out"));
                EXPECT_EQ(recovered.exitCode, 0) << recovered.describe();
            } else {
                EXPECT_EQ(decrypted.exitCode, 1) << decrypted.describe();
                EXPECT_NE(decrypted.err.find("письмо начинается дальше первых 64 КиБ текста"), std::string::npos)
                    << decrypted.err;
                EXPECT_FALSE(std::filesystem::exists(dir.path("out")));
                EXPECT_EQ(recovered.exitCode, 1) << recovered.describe();
                // Both commands must refuse with the same message, word for word.
                EXPECT_EQ(recovered.err, decrypted.err);
            }
        }
    }
}

TEST_F(CliLetterForm, RawCipherTextIsNotWrittenToATerminal)
{
    const std::string input = dir.write("text.txt", windows1251("Текст, который не попадёт на терминал."));
    PtySession raw({"encrypt", "--key-file", keyFile, input}, std::string(), std::string(), std::string());
    // Refused as wrong usage, and the screen must offer both ways out: --armor or an output file.
    EXPECT_EQ(raw.finish(), 2);
    EXPECT_NE(raw.screen().find("--armor"), std::string::npos) << raw.screen();
    EXPECT_NE(raw.screen().find("-o ФАЙЛ"), std::string::npos) << raw.screen();

    // The same input passes once --armor makes the result printable text. Finding the end line on
    // the screen shows that the letter was written through to its last line.
    PtySession letter({"encrypt", "--armor", "--key-file", keyFile, input}, std::string(), std::string(),
                       std::string());
    EXPECT_EQ(letter.finish(), 0);
    EXPECT_NE(letter.screen().find("-----END KLOVERIN LETTER-----"), std::string::npos) << letter.screen();
}

} // namespace
} // namespace clitest
