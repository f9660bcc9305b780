// The key word asked on the user's terminal, driven through a
// pseudo-terminal while the text itself comes on stdin from a file.
//
// Under a launcher (the Windows program under Wine) the terminal is Wine's
// console on the pseudo-terminal. Wine's console takes its keys from the
// program's stdin and shows its output on stderr, so both stay on the
// terminal and the text comes as the INPUT argument instead; messages are
// read from the screen. Wine's console keeps the terminal raw and echoes
// by itself, so there the terminal's own echo flag says nothing and only
// the screen shows whether the key was echoed.

#include "CliProcess.h"
#include "PtySession.h"
#include "ScratchDir.h"
#include "support/CipherReference.h"
#include "TestTexts.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

namespace clitest {
namespace {

// Without the space that ends them: Wine's console draws a trailing space
// as a cursor move.
constexpr const char *kPrompt = "Ключевое слово:";
constexpr const char *kConfirmPrompt = "Повторите ключевое слово:";

class TerminalPrompt : public testing::Test {
protected:
    void SetUp() override { dir.write("text", text); }

    std::unique_ptr<PtySession> start(std::vector<std::string> arguments, const std::string &input = {})
    {
        const std::string source = input.empty() ? dir.path("text") : input;
        if (!cliHasLauncher())
            return std::make_unique<PtySession>(arguments, source, dir.path("stdout"), dir.path("stderr"));
        arguments.push_back(source);
        return std::make_unique<PtySession>(arguments, std::string(), dir.path("stdout"), std::string());
    }

    std::string errors(const PtySession &session) const
    {
        return cliHasLauncher() ? session.screen() : dir.read("stderr");
    }

    // The terminal's echo flag as the program left it; true where Wine's
    // console owns the terminal (see above).
    static bool echoOn(const PtySession &session)
    {
        return cliHasLauncher() || (session.settings().c_lflag & ECHO) != 0;
    }

    ScratchDir dir;
    const std::string text = windows1251("Текст идёт через стандартный ввод, ключ — через терминал.");
};

TEST_F(TerminalPrompt, EncryptAsksTwiceAndShowsNothingTyped)
{
    auto session = start({"encrypt"});
    ASSERT_TRUE(session->waitFor(kPrompt)) << session->screen();
    if (!cliHasLauncher()) {
        EXPECT_EQ(session->settings().c_lflag & ECHO, 0u) << "the echo is on while the key is typed";
    }
    session->type("пароль\r");
    ASSERT_TRUE(session->waitFor(kConfirmPrompt)) << session->screen();
    session->type("пароль\r");

    EXPECT_EQ(session->finish(), 0) << errors(*session);
    EXPECT_EQ(session->screen().find("пароль"), std::string::npos) << session->screen();
    EXPECT_EQ(dir.read("stdout"), testsupport::encrypt(text, windows1251("пароль")));
    EXPECT_TRUE(echoOn(*session)) << "the echo was not turned back on";
}

TEST_F(TerminalPrompt, DecryptAsksOnce)
{
    auto session = start({"decrypt"});
    ASSERT_TRUE(session->waitFor(kPrompt)) << session->screen();
    session->type("Ключ-2\r");

    EXPECT_EQ(session->finish(), 0) << errors(*session);
    EXPECT_EQ(session->screen().find(kConfirmPrompt), std::string::npos) << session->screen();
    EXPECT_EQ(dir.read("stdout"), testsupport::decrypt(text, windows1251("Ключ-2")));
}

TEST_F(TerminalPrompt, MismatchedConfirmationIsAnErrorAndWritesNothing)
{
    auto session = start({"encrypt", "-o", dir.path("result")});
    ASSERT_TRUE(session->waitFor(kPrompt)) << session->screen();
    session->type("пароль\r");
    ASSERT_TRUE(session->waitFor(kConfirmPrompt)) << session->screen();
    session->type("пароли\r");

    EXPECT_EQ(session->finish(), 1);
    EXPECT_NE(errors(*session).find("ключевые слова не совпадают"), std::string::npos) << errors(*session);
    EXPECT_FALSE(dir.exists("result"));
    EXPECT_EQ(dir.read("stdout"), "");
}

TEST_F(TerminalPrompt, EmptyKeyIsAnErrorWithoutConfirmation)
{
    auto session = start({"encrypt"});
    ASSERT_TRUE(session->waitFor(kPrompt)) << session->screen();
    session->type("\r");

    EXPECT_EQ(session->finish(), 1);
    EXPECT_NE(errors(*session).find("ключевое слово пустое"), std::string::npos) << errors(*session);
    EXPECT_EQ(session->screen().find(kConfirmPrompt), std::string::npos) << session->screen();
    EXPECT_EQ(dir.read("stdout"), "");
}

TEST_F(TerminalPrompt, CtrlCAtThePromptGivesTheEchoBack)
{
    auto session = start({"encrypt", "-o", dir.path("result")});
    ASSERT_TRUE(session->waitFor(kPrompt)) << session->screen();
    if (!cliHasLauncher()) {
        ASSERT_EQ(session->settings().c_lflag & ECHO, 0u);
    }
    session->type("\x03");

    EXPECT_EQ(session->finish(), 1);
    EXPECT_NE(errors(*session).find("прервано"), std::string::npos) << errors(*session);
    EXPECT_TRUE(echoOn(*session));
    EXPECT_FALSE(dir.exists("result"));
}

// Ctrl+C typed at the terminal while the result is half written: the
// earlier output stays and the temporary file goes. The text comes through
// a FIFO that the test keeps open, so the program waits midway.
TEST_F(TerminalPrompt, CtrlCWhileWritingLeavesTheEarlierOutput)
{
    const std::string earlier = "результат прошлого раза\n";
    dir.write("result", earlier);
    dir.write("key", "ключ\n");
    ASSERT_EQ(::mkfifo(dir.path("fifo").c_str(), 0600), 0);
    // Read-write, so that opening it neither blocks here nor in the program.
    const int feed = ::open(dir.path("fifo").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(feed, 0);
    auto session = start({"encrypt", "--key-file", dir.path("key"), "-o", dir.path("result")}, dir.path("fifo"));
    ASSERT_EQ(::write(feed, text.data(), text.size()), static_cast<ssize_t>(text.size()));

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    const auto temporaryHasData = [&] {
        for (const auto &name : dir.entries())
            if (name.starts_with(".result.") && std::filesystem::file_size(dir.path(name)) > 0)
                return true;
        return false;
    };
    while (!temporaryHasData()) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "no temporary output appeared";
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    session->type("\x03");

    EXPECT_EQ(session->finish(), 1);
    ::close(feed);
    EXPECT_NE(errors(*session).find("прервано"), std::string::npos) << errors(*session);
    EXPECT_EQ(dir.read("result"), earlier);
    const std::vector<std::string> expected = cliHasLauncher()
        ? std::vector<std::string>{"fifo", "key", "result", "stdout", "text"}
        : std::vector<std::string>{"fifo", "key", "result", "stderr", "stdout", "text"};
    EXPECT_EQ(dir.entries(), expected);
}

} // namespace
} // namespace clitest
