// The key word asked on the controlling terminal, driven through a
// pseudo-terminal while the text itself comes on stdin from a file.

#include "KeyWordCipher.h"
#include "PtySession.h"
#include "ScratchDir.h"
#include "TestTexts.h"

#include <gtest/gtest.h>

#include <memory>

namespace clitest {
namespace {

constexpr const char *kPrompt = "Ключевое слово: ";
constexpr const char *kConfirmPrompt = "Повторите ключевое слово: ";

class TerminalPrompt : public testing::Test {
protected:
    void SetUp() override { dir.write("text", text); }

    std::unique_ptr<PtySession> start(const std::vector<std::string> &arguments)
    {
        return std::make_unique<PtySession>(arguments, dir.path("text"), dir.path("stdout"),
                                            dir.path("stderr"));
    }

    ScratchDir dir;
    const std::string text = cp1251("Текст идёт через стандартный ввод, ключ — через терминал.");
};

TEST_F(TerminalPrompt, EncryptAsksTwiceAndShowsNothingTyped)
{
    auto session = start({"encrypt"});
    ASSERT_TRUE(session->waitFor(kPrompt)) << session->screen();
    EXPECT_EQ(session->settings().c_lflag & ECHO, 0u) << "the echo is on while the key is typed";
    session->type("пароль\n");
    ASSERT_TRUE(session->waitFor(kConfirmPrompt)) << session->screen();
    session->type("пароль\n");

    EXPECT_EQ(session->finish(), 0) << dir.read("stderr");
    EXPECT_EQ(session->screen().find("пароль"), std::string::npos) << session->screen();
    EXPECT_EQ(dir.read("stdout"), cipher::encrypt(text, cp1251("пароль")));
    EXPECT_NE(session->settings().c_lflag & ECHO, 0u) << "the echo was not turned back on";
}

TEST_F(TerminalPrompt, DecryptAsksOnce)
{
    auto session = start({"decrypt"});
    ASSERT_TRUE(session->waitFor(kPrompt)) << session->screen();
    session->type("Ключ-2\r\n");

    EXPECT_EQ(session->finish(), 0) << dir.read("stderr");
    EXPECT_EQ(session->screen().find(kConfirmPrompt), std::string::npos) << session->screen();
    EXPECT_EQ(dir.read("stdout"), cipher::decrypt(text, cp1251("Ключ-2")));
}

TEST_F(TerminalPrompt, MismatchedConfirmationIsAnErrorAndWritesNothing)
{
    auto session = start({"encrypt", "-o", dir.path("result")});
    ASSERT_TRUE(session->waitFor(kPrompt)) << session->screen();
    session->type("пароль\n");
    ASSERT_TRUE(session->waitFor(kConfirmPrompt)) << session->screen();
    session->type("пароли\n");

    EXPECT_EQ(session->finish(), 1);
    EXPECT_NE(dir.read("stderr").find("ключевые слова не совпадают"), std::string::npos) << dir.read("stderr");
    EXPECT_FALSE(dir.exists("result"));
    EXPECT_EQ(dir.read("stdout"), "");
}

TEST_F(TerminalPrompt, EmptyKeyIsAnErrorWithoutConfirmation)
{
    auto session = start({"encrypt"});
    ASSERT_TRUE(session->waitFor(kPrompt)) << session->screen();
    session->type("\n");

    EXPECT_EQ(session->finish(), 1);
    EXPECT_NE(dir.read("stderr").find("ключевое слово пустое"), std::string::npos) << dir.read("stderr");
    EXPECT_EQ(session->screen().find(kConfirmPrompt), std::string::npos) << session->screen();
    EXPECT_EQ(dir.read("stdout"), "");
}

TEST_F(TerminalPrompt, CtrlCAtThePromptGivesTheEchoBack)
{
    auto session = start({"encrypt", "-o", dir.path("result")});
    ASSERT_TRUE(session->waitFor(kPrompt)) << session->screen();
    ASSERT_EQ(session->settings().c_lflag & ECHO, 0u);
    session->type("\x03");

    EXPECT_EQ(session->finish(), 1);
    EXPECT_NE(dir.read("stderr").find("прервано"), std::string::npos) << dir.read("stderr");
    EXPECT_NE(session->settings().c_lflag & ECHO, 0u);
    EXPECT_FALSE(dir.exists("result"));
}

} // namespace
} // namespace clitest
