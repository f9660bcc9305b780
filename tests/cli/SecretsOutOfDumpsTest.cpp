// While kloverin-cli waits at its prompt for the key word (and holds the
// text it read), its memory is closed to its own user and no core file can
// be written of it. Linux's own checks, so not under a launcher.

#include "CliProcess.h"
#include "PtySession.h"
#include "ScratchDir.h"
#include "support/DumpableProcess.h"

#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace clitest {
namespace {

TEST(SecretsOutOfDumps, cliAtTheKeyWordPromptIsNotDumpable)
{
    if (cliHasLauncher())
        GTEST_SKIP() << "Linux's own process checks";
    if (!testsupport::runnableByNonRootUser(cliPath()))
        GTEST_SKIP() << "the user nobody cannot reach " << cliPath();
    // The check tells the two apart: a program of the same user that gives
    // nothing up is open to it (once it runs: a change of user closes a
    // process until its next exec).
    const pid_t plain = ::fork();
    ASSERT_GE(plain, 0);
    if (plain == 0) {
        if (testsupport::becomeNonRootUser())
            ::execlp("sleep", "sleep", "30", static_cast<char *>(nullptr));
        ::_exit(1);
    }
    ::usleep(100 * 1000);
    const bool plainClosed = testsupport::memoryClosedToItsUser(plain);
    ::kill(plain, SIGKILL);
    ::waitpid(plain, nullptr, 0);
    ASSERT_FALSE(plainClosed);

    ScratchDir dir;
    // Its files opened here: the user nobody may not reach the folder.
    PtySession cli({"encrypt", "--strong", "--armor"}, dir.write("text", "тайный текст"), dir.path("stdout"),
                   dir.path("stderr"), [] {
                       if (!testsupport::becomeNonRootUser())
                           ::_exit(126);
                   });
    ASSERT_TRUE(cli.waitFor("Ключевое слово:")) << cli.screen();

    EXPECT_TRUE(testsupport::memoryClosedToItsUser(cli.pid()));
    EXPECT_EQ(testsupport::coreFileLimits(cli.pid()), std::make_pair(std::string("0"), std::string("0")));
}

} // namespace
} // namespace clitest
