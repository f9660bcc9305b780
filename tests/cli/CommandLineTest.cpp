// The command line: the forms it accepts, what it refuses with status 2,
// and --help / --version.

#include "CliProcess.h"
#include "ScratchDir.h"
#include "support/CipherReference.h"
#include "TestTexts.h"

#include <gtest/gtest.h>

#include <functional>

namespace clitest {
namespace {

// Starts the CLI as a child process with argument lists kept in tables, and checks its exit
// status, stdout and stderr. Usage mistakes must end with 2 and empty stdout, correct command
// lines with 0, and a correct one whose output cannot be written with 1. Tests that need files
// create their own ScratchDir, so no state passes from one test to another and their order is
// free. Inside a test, the loops reuse one directory, so a row can be misled by a file an earlier
// row left behind.
TEST(CommandLine, WrongUsageExitsWith2AndWritesNothing)
{
    ScratchDir dir;
    const std::string key = dir.write("key", "ключ");
    // Only a path: nothing here creates the file, so its presence after a run means the CLI wrote
    // it.
    const std::string out = dir.path("out");
    // Several rows pair an option with a command that does not take it, such as --armor with
    // decrypt or --report with encrypt; the same options are accepted elsewhere. For --max-length,
    // 0 and 1001 are refused as out of range, 12x as not wholly a number.
    const std::vector<std::vector<std::string>> cases{
        {},
        {"frob"},
        {"--key-file", key},
        {"Encrypt", "--key-file", key},
        {"encrypt", "--key-file"},
        {"encrypt", "--key-file="},
        {"encrypt", "--key-file", key, "--key-file", key},
        {"encrypt", "--key-file", key, "-o"},
        {"encrypt", "--key-file", key, "-o", out, "--output", out},
        {"encrypt", "--key-file", key, "--bogus"},
        {"encrypt", "--key", "ключ"},
        {"encrypt", "-k", "ключ"},
        {"encrypt", "--key-file", key, "a.txt", "b.txt"},
        {"encrypt", "--key-file", key, "-o", ""},
        {"encrypt", "--key-file", key, "--encoding", "koi8-r"},
        {"encrypt", "--key-file", key, "--encoding="},
        {"encrypt", "--key-file", key, "--encoding"},
        {"encrypt", "--key-file", key, "--encoding", "utf-8", "--encoding", "utf-8"},
        {"encrypt", "--key-file", key, "--armor", "--armor"},
        {"decrypt", "--key-file", key, "--armor"},
        {"recover-key", "--max-length", "0"},
        {"recover-key", "--max-length", "1001"},
        {"recover-key", "--max-length", "12x"},
        {"recover-key", "--max-length=-3"},
        {"recover-key", "--max-length"},
        {"recover-key", "--max-length", "5", "--max-length", "5"},
        {"recover-key", "--report", "--report"},
        {"recover-key", "--key-file", key},
        {"recover-key", "-o", out},
        {"recover-key", "--encoding", "utf-8"},
        {"recover-key", "a.enc", "b.enc"},
        {"encrypt", "--key-file", key, "--report"},
        {"decrypt", "--key-file", key, "--max-length", "8"},
        {"recover-key", "--armor"},
    };
    for (const auto &arguments : cases) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        // The input is not empty, so a run that carried on despite the mistake would have
        // something to write and the checks below would notice.
        const auto result = runCli(arguments, "текст");
        EXPECT_EQ(result.exitCode, 2) << result.describe();
        EXPECT_EQ(result.out, "");
        // The wording differs from mistake to mistake; the pointer to the help is the part they
        // share.
        EXPECT_NE(result.err.find("kloverin-cli --help"), std::string::npos) << result.err;
        EXPECT_FALSE(dir.exists("out"));
    }
}

TEST(CommandLine, EveryFormOfTheOptionsMeansTheSame)
{
    ScratchDir dir;
    // No row gives --encoding, so the text is handed over as Windows-1251 bytes. The key file is
    // UTF-8, while the reference cipher takes the key already converted.
    const std::string text = windows1251("Одна и та же строка");
    const std::string expected = testsupport::encrypt(text, windows1251("ключ"));
    const std::string key = dir.write("key", "ключ\n");
    const std::string in = dir.write("in", text);
    const std::string out = dir.path("out");

    // Each form either writes `out` or prints the result.
    const std::vector<std::vector<std::string>> cases{
        {"encrypt", "--key-file=" + key, "-o" + out, in},
        {"encrypt", "--output=" + out, "--key-file", key, in},
        {"--key-file", key, "encrypt", in, "--output", out},
        {"encrypt", "--key-file", key, "--", in},
        {"encrypt", "--key-file", key, "-o", "-", "-"},
        {"encrypt", "--key-file", key, "-"},
    };
    for (const auto &arguments : cases) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        // The first three rows write the file and the last three print. Without this, the fourth
        // row would be judged by the third row's file. Removing a file that does not exist is no
        // error, so the first row passes too.
        std::filesystem::remove(out);
        // The text goes to stdin even when a row names the input file; the two rows ending in "-"
        // read it from there.
        const auto result = runCli(arguments, text);
        ASSERT_EQ(result.exitCode, 0) << result.describe();
        // With "-o -" no file appears, so the comparison falls back to stdout.
        EXPECT_EQ(dir.exists("out") ? dir.read("out") : result.out, expected);
    }
}

TEST(CommandLine, HelpListsTheCommandsAndExitStatuses)
{
    for (const char *option : {"--help", "-h"}) {
        const auto result = runCli({option});
        EXPECT_EQ(result.exitCode, 0) << result.describe();
        // Looks for fragments, not the whole text, so line layout and order may change without
        // breaking the test.
        for (const char *part : {"kloverin-cli encrypt [--armor] [--strong [--cost ПАМЯТЬ,ПРОХОДЫ]]",
                                 "[--key-file ФАЙЛ] [--encoding КОДИРОВКА]",
                                 "kloverin-cli decrypt [--strong] [--key-file ФАЙЛ] [--encoding КОДИРОВКА]",
                                 "kloverin-cli recover-key [--max-length N] [--report] [ВХОД]",
                                 "[-o ВЫХОД] [ВХОД]", "cp1251 (по умолчанию", "или utf-8",
                                 "не длиннее 64 КиБ", "--armor", "первых 64 КиБ", "Коды завершения:", "0  успешно", "1  ошибка",
                                 "2  неверное использование"})
            EXPECT_NE(result.out.find(part), std::string::npos) << part;
    }
}

TEST(CommandLine, VersionIsTheProjects)
{
    const auto result = runCli({"--version"});
    EXPECT_EQ(result.exitCode, 0) << result.describe();
    // The macro must expand to a string literal, since it is joined to its neighbours at compile
    // time. Equality also rules out extra lines.
    EXPECT_EQ(result.out, "kloverin-cli " KLOVERIN_PROJECT_VERSION "\n");
}

// Anything beside --version is a mistake to tell, not to pass over.
TEST(CommandLine, VersionWithOtherArgumentsIsAUsageError)
{
    // The second member is what the message must contain: the offending argument in quotes or, for
    // a repeated --version, the words for "given twice".
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
        {{"--version", "extra"}, "«extra»"},
        {{"encrypt", "--version"}, "«encrypt»"},
        {{"--version", "--armor"}, "«--armor»"},
        {{"--version", "--version"}, "указан дважды"},
    };
    for (const auto &[arguments, named] : cases) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        const auto result = runCli(arguments);
        EXPECT_EQ(result.exitCode, 2) << result.describe();
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find(named), std::string::npos) << result.err;
    }
}

TEST(CommandLine, HelpAndVersionReportAFailedWrite)
{
    // Two different failures: a descriptor closed before the start, and /dev/full, which opens
    // normally but fails writes with "no space left". The message must tell them apart.
    const std::vector<std::pair<const char *, LaunchOptions>> outputs{
        {"поток закрыт", {.stdoutClosed = true}},
        {"на устройстве нет места", {.stdoutFile = "/dev/full"}},
    };
    for (const char *option : {"--help", "--version"}) {
        for (const auto &[reason, launch] : outputs) {
            SCOPED_TRACE(std::string(option) + ": " + reason);
            const auto result = runCli({option}, {}, launch);
            // Status 1 and not 2, because the command line itself is correct.
            EXPECT_EQ(result.exitCode, 1) << result.describe();
            EXPECT_NE(result.err.find(std::string("ошибка записи в стандартный вывод: ") + reason),
                      std::string::npos)
                << result.err;
        }
    }
}

} // namespace
} // namespace clitest
