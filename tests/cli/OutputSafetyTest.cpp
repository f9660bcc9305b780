// Nothing is lost: on every error the earlier OUTPUT stays byte for byte
// and no temporary file is left in its folder.

#include "ByteAssertions.h"
#include "CliProcess.h"
#include "ScratchDir.h"
#include "support/CaseName.h"
#include "support/CipherReference.h"
#include "support/RandomCodes.h"
#include "TestTexts.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <sstream>
#include <thread>

namespace clitest {
namespace {

using testsupport::PrintTo;

constexpr std::size_t kMiB = std::size_t(1) << 20;

class OutputSafety : public testing::Test {
protected:
    void SetUp() override
    {
        std::mt19937 random(7);
        text = testsupport::randomCodes(random, 3 * kMiB + 11);
        dir.write("key", "ключ\n");
        dir.write("in", text);
        dir.write("out", earlier);
    }

    std::vector<std::string> encryptArgs(const std::string &output, const std::string &input) const
    {
        return {"encrypt", "--key-file", dir.path("key"), "-o", output, input};
    }

    // The earlier output as it was, and nothing new beside it.
    void expectEarlierOutputOnly(const std::vector<std::string> &entries = {"in", "key", "out"})
    {
        EXPECT_EQ(dir.read("out"), earlier);
        EXPECT_EQ(dir.entries(), entries);
    }

    ScratchDir dir;
    std::string text;
    const std::string key = windows1251("ключ");
    const std::string earlier = "результат прошлого раза\n";
};

bool contains(const std::string &haystack, const std::string &needle)
{
    return haystack.find(needle) != std::string::npos;
}

class CodeZero : public OutputSafety, public testing::WithParamInterface<std::size_t> {};

TEST_P(CodeZero, IsReportedWithItsOffsetAndNothingIsReplaced)
{
    const std::size_t offset = GetParam();
    text[offset] = '\0';
    dir.write("in", text);
    const std::string report = "в байте " + std::to_string(offset) + " (счёт с нуля)";

    const auto toFile = runCli(encryptArgs(dir.path("out"), dir.path("in")));
    EXPECT_EQ(toFile.exitCode, 1) << toFile.describe();
    EXPECT_TRUE(contains(toFile.err, report)) << toFile.err;
    expectEarlierOutputOnly();

    // On stdout what went out before the faulty buffer stays, and is right.
    const auto toStdout = runCli({"decrypt", "--key-file", dir.path("key")}, text);
    EXPECT_EQ(toStdout.exitCode, 1) << toStdout.describe();
    EXPECT_TRUE(contains(toStdout.err, report)) << toStdout.err;
    EXPECT_LE(toStdout.out.size(), offset);
    EXPECT_TRUE(sameBytes(toStdout.out, testsupport::decrypt(text.substr(0, toStdout.out.size()), key)));
}

// In the first buffer, at its very start, and in later 1 MiB buffers.
INSTANTIATE_TEST_SUITE_P(Offsets, CodeZero, testing::Values(0, 12, kMiB + 3, 3 * kMiB + 10));

TEST_F(OutputSafety, OutputThatIsTheInputIsRefused)
{
    ASSERT_EQ(::link(dir.path("in").c_str(), dir.path("hardlink").c_str()), 0);
    ASSERT_EQ(::symlink("in", dir.path("symlink").c_str()), 0);
    const std::vector<std::string> entries{"hardlink", "in", "key", "out", "symlink"};
    const std::string sameFolderAgain = dir.path("") + "./in";

    for (const std::string &output :
         std::vector<std::string>{dir.path("in"), sameFolderAgain, dir.path("hardlink"), dir.path("symlink")}) {
        SCOPED_TRACE(output);
        const auto result = runCli(encryptArgs(output, dir.path("in")));
        EXPECT_EQ(result.exitCode, 1) << result.describe();
        EXPECT_TRUE(contains(result.err, "это входной файл")) << result.err;
        EXPECT_EQ(dir.read("in"), text);
        expectEarlierOutputOnly(entries);
    }

    // `kloverin-cli encrypt in >> in`: the shell opened it, the program
    // must still not read its own output.
    const auto appended = runCli({"encrypt", "--key-file", dir.path("key"), dir.path("in")}, {},
                                 {.stdoutFile = dir.path("in")});
    EXPECT_EQ(appended.exitCode, 1) << appended.describe();
    EXPECT_TRUE(contains(appended.err, "стандартный вывод — это входной файл")) << appended.err;
    EXPECT_EQ(dir.read("in"), text);
}

// The temporary file beside the output must fit wherever the output's name
// fits: names of the longest length the folder takes (255 bytes here), new
// and replacing an earlier file, come out whole.
TEST_F(OutputSafety, OutputNamesOfTheLongestLengthAreWritten)
{
    std::string cyrillic;
    for (int i = 0; i < 127; ++i)
        cyrillic += "ж";
    for (const std::string &name : {std::string(255, 'n'), cyrillic + "n", cyrillic.substr(0, 252) + ".tx"}) {
        SCOPED_TRACE(name.size());
        for (const bool replacing : {false, true}) {
            const auto result = runCli(encryptArgs(dir.path(name), dir.path("in")));
            EXPECT_EQ(result.exitCode, 0) << result.describe();
            EXPECT_TRUE(sameBytes(dir.read(name), testsupport::encrypt(text, key))) << "replacing: " << replacing;
            std::vector<std::string> entries{"in", "key", "out", name};
            std::sort(entries.begin(), entries.end());
            EXPECT_EQ(dir.entries(), entries);
        }
        ASSERT_EQ(::unlink(dir.path(name).c_str()), 0);
    }
}

// A name goes into a message as the user can read it: a control character
// in it would act on the terminal (this escape sequence retitles it), so it
// is shown escaped, byte by byte; letters of any script stay as they are.
struct ShownName {
    const char *name;
    std::string given;
    std::string shown;
};

class NameInMessage : public testing::TestWithParam<ShownName> {};

TEST_P(NameInMessage, ShowsControlCharactersEscaped)
{
    ScratchDir dir;
    dir.write("key", "ключ\n");
    const auto result =
        runCli({"encrypt", "--key-file", dir.path("key"), "-o", dir.path("missing/") + GetParam().given}, "текст");
    EXPECT_EQ(result.exitCode, 1) << result.describe();
    EXPECT_TRUE(contains(result.err, "missing/" + GetParam().shown + "»")) << result.err;
    for (const char raw : {'\x1B', '\x07', '\t'})
        EXPECT_EQ(result.err.find(raw), std::string::npos) << result.err;
}

INSTANTIATE_TEST_SUITE_P(
    Names, NameInMessage,
    testing::Values(ShownName{"TitleEscape", "\x1B]0;pwned\x07", "\\x1B]0;pwned\\x07"},
                    ShownName{"Tab", "a\tb", "a\\x09b"},
                    ShownName{"C1Control", "a\xC2\x9B" "2J", "a\\xC2\\x9B2J"},
                    ShownName{"Cyrillic", "письмо №1.txt", "письмо №1.txt"}),
    testsupport::CaseName());

// On Linux a name is bytes, which need not be UTF-8.
TEST(NameInMessageNotUtf8, ShowsTheBytesEscaped)
{
    ScratchDir dir;
    dir.write("key", "ключ\n");
    const auto result =
        runCli({"encrypt", "--key-file", dir.path("key"), "-o", dir.path("missing/") + "a\xFF\xD0z"}, "текст");
    EXPECT_EQ(result.exitCode, 1) << result.describe();
    EXPECT_TRUE(contains(result.err, "missing/a\\xFF\\xD0z»")) << result.err;
}

// The result must not replace the key file, read before it is written:
// the run would succeed, and the text could never be decrypted.
TEST_F(OutputSafety, OutputThatIsTheKeyFileIsRefused)
{
    ASSERT_EQ(::symlink("key", dir.path("keylink").c_str()), 0);
    for (const char *output : {"key", "keylink"}) {
        SCOPED_TRACE(output);
        const auto result = runCli(encryptArgs(dir.path(output), dir.path("in")));
        EXPECT_EQ(result.exitCode, 1) << result.describe();
        EXPECT_TRUE(contains(result.err, "это файл ключевого слова")) << result.err;
        EXPECT_EQ(dir.read("key"), "ключ\n");
        expectEarlierOutputOnly({"in", "key", "keylink", "out"});
    }
}

TEST_F(OutputSafety, OutputWhereNoFileCanBeMadeIsAnError)
{
    ASSERT_EQ(::mkdir(dir.path("folder").c_str(), 0755), 0);
    const std::vector<std::string> entries{"folder", "in", "key", "out"};

    // Root may write anywhere, so these fail by the shape of the path.
    for (const std::string &output : std::vector<std::string>{"/dev/null/x", dir.path("in/x"), dir.path("missing/x"),
                                                              dir.path("folder"), dir.path("folder/")}) {
        SCOPED_TRACE(output);
        const auto result = runCli(encryptArgs(output, dir.path("in")));
        EXPECT_EQ(result.exitCode, 1) << result.describe();
        EXPECT_TRUE(contains(result.err, "не удалось создать выходной файл")) << result.err;
        expectEarlierOutputOnly(entries);
        EXPECT_TRUE(std::filesystem::is_empty(dir.path("folder")));
    }
}

TEST_F(OutputSafety, WriteFailingPartWayLeavesNoPartialFile)
{
    const auto result = runCli(encryptArgs(dir.path("out"), dir.path("in")), {},
                               {.fileSizeLimit = rlim_t(kMiB + kMiB / 2)});
    EXPECT_EQ(result.exitCode, 1) << result.describe();
    EXPECT_TRUE(contains(result.err, "ошибка записи в файл «" + dir.path("out") + "»: файл слишком велик"))
        << result.err;
    expectEarlierOutputOnly();
}

TEST_F(OutputSafety, FullDeviceOnStdoutIsAnError)
{
    const auto toStdout = runCli({"encrypt", "--key-file", dir.path("key"), dir.path("in")}, {},
                                 {.stdoutFile = "/dev/full"});
    EXPECT_EQ(toStdout.exitCode, 1) << toStdout.describe();
    EXPECT_TRUE(contains(toStdout.err, "ошибка записи в стандартный вывод: на устройстве нет места"))
        << toStdout.err;
}

// With descriptor 1 closed, a file the program opens may get that number;
// it must still be the missing stdout that is reported, not "the input".
TEST_F(OutputSafety, ClosedStdoutIsAWriteError)
{
    const std::vector<std::pair<std::vector<std::string>, std::string_view>> cases{
        {{"encrypt", "--key-file", dir.path("key"), dir.path("in")}, {}},
        {{"encrypt", "--key-file", dir.path("key")}, text},
    };
    for (const auto &[arguments, data] : cases) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        const auto result = runCli(arguments, data, {.stdoutClosed = true});
        EXPECT_EQ(result.exitCode, 1) << result.describe();
        EXPECT_TRUE(contains(result.err, "ошибка записи в стандартный вывод: поток закрыт")) << result.err;
        expectEarlierOutputOnly();
    }
    // Only the result needs stdout; with -o the same run succeeds.
    const auto toFile = runCli(encryptArgs(dir.path("out"), dir.path("in")), {}, {.stdoutClosed = true});
    ASSERT_EQ(toFile.exitCode, 0) << toFile.describe();
    EXPECT_TRUE(sameBytes(dir.read("out"), testsupport::encrypt(text, key)));
}

struct InterruptCase {
    const char *name;
    int signal;
    std::vector<int> ignoredByParent;
    bool interrupts; // otherwise the run goes on to its end
};

class Interrupt : public OutputSafety, public testing::WithParamInterface<InterruptCase> {};

TEST_P(Interrupt, MidwayLeavesTheEarlierOutputUnlessIgnoredByTheParent)
{
    const InterruptCase &c = GetParam();
    CliProcess process({"encrypt", "--key-file", dir.path("key"), "-o", dir.path("out")},
                       {.ignoredSignals = c.ignoredByParent});
    const std::string_view sent = std::string_view(text).substr(0, 2 * kMiB);
    process.send(sent);

    // Wait until the result is half written into its temporary file.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    std::string temporary;
    const auto temporaryHasData = [&] {
        for (const auto &name : dir.entries())
            if (name.starts_with(".out.") && std::filesystem::file_size(dir.path(name)) > 0) {
                temporary = name;
                return true;
            }
        return false;
    };
    while (!temporaryHasData()) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "no temporary output appeared";
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The text so far is readable by its owner only, whatever the mode of
    // the file it is to replace.
    EXPECT_EQ(std::filesystem::status(dir.path(temporary)).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    process.signal(c.signal);
    const auto result = process.wait();
    if (c.interrupts) {
        EXPECT_EQ(result.exitCode, 1) << result.describe();
        EXPECT_TRUE(contains(result.err, "прервано")) << result.err;
        expectEarlierOutputOnly();
    } else {
        EXPECT_EQ(result.exitCode, 0) << result.describe();
        EXPECT_TRUE(sameBytes(dir.read("out"), testsupport::encrypt(std::string(sent), key)));
        EXPECT_EQ(dir.entries(), (std::vector<std::string>{"in", "key", "out"}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Signals, Interrupt,
    testing::Values(InterruptCase{"INT", SIGINT, {}, true},
                    InterruptCase{"TERM", SIGTERM, {}, true},
                    InterruptCase{"HUP", SIGHUP, {}, true},
                    // Ctrl+\ at a terminal, and the signals scripts and timers send.
                    InterruptCase{"QUIT", SIGQUIT, {}, true},
                    InterruptCase{"USR1", SIGUSR1, {}, true},
                    InterruptCase{"USR2", SIGUSR2, {}, true},
                    InterruptCase{"ALRM", SIGALRM, {}, true},
                    InterruptCase{"XCPU", SIGXCPU, {}, true},
                    // Sent rather than raised by a write: ignored, and the
                    // run goes on.
                    InterruptCase{"XFSZ", SIGXFSZ, {}, false},
                    // nohup: the hang-up is ignored by the parent, and so by
                    // the program; the other signals still interrupt it.
                    InterruptCase{"HUPIgnoredByTheParent", SIGHUP, {SIGHUP}, false},
                    InterruptCase{"INTWithHUPIgnoredByTheParent", SIGINT, {SIGHUP}, true},
                    // A background job of a script: Ctrl+C is not for it.
                    InterruptCase{"INTIgnoredByTheParent", SIGINT, {SIGINT}, false}),
    testsupport::CaseName());

TEST_F(OutputSafety, ExistingOutputsAreReplacedInPlace)
{
    const std::string expected = testsupport::encrypt(text, key);

    const auto regular = runCli(encryptArgs(dir.path("out"), dir.path("in")));
    ASSERT_EQ(regular.exitCode, 0) << regular.describe();
    EXPECT_TRUE(sameBytes(dir.read("out"), expected));
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"in", "key", "out"}));

    // A link keeps pointing to the result instead of becoming a copy.
    dir.write("out", earlier);
    ASSERT_EQ(::symlink("out", dir.path("link").c_str()), 0);
    const auto linked = runCli(encryptArgs(dir.path("link"), dir.path("in")));
    ASSERT_EQ(linked.exitCode, 0) << linked.describe();
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path("link")));
    EXPECT_TRUE(sameBytes(dir.read("out"), expected));

    // A FIFO (like a device) is written into, never renamed over. This one
    // is the test's own: a mistake here must not replace a system device.
    ASSERT_EQ(::mkfifo(dir.path("fifo").c_str(), 0600), 0);
    const int reader = ::open(dir.path("fifo").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    CliProcess process(encryptArgs(dir.path("fifo"), dir.path("in")));
    std::string received;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    char buffer[65536];
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd wait{reader, POLLIN, 0};
        ::poll(&wait, 1, 100);
        const ssize_t n = ::read(reader, buffer, sizeof buffer);
        if (n > 0)
            received.append(buffer, static_cast<std::size_t>(n));
        else if (n == 0 && (!received.empty() || !process.running()))
            break; // the writer is done, or never came
        else if (n == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ::close(reader);
    const auto fifo = process.wait();
    ASSERT_EQ(fifo.exitCode, 0) << fifo.describe();
    EXPECT_TRUE(std::filesystem::is_fifo(std::filesystem::symlink_status(dir.path("fifo"))));
    EXPECT_TRUE(sameBytes(received, expected));
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"fifo", "in", "key", "link", "out"}));
}

struct ReplacedMode {
    mode_t before;
    mode_t after;
};

void PrintTo(const ReplacedMode &mode, std::ostream *os)
{
    *os << std::oct << mode.before << " -> " << mode.after;
}

class ReplacedFile : public OutputSafety, public testing::WithParamInterface<ReplacedMode> {};

// A private file decrypted over its old copy must stay private.
TEST_P(ReplacedFile, KeepsItsPermissionsAndOwner)
{
    const std::string out = dir.path("out");
    ASSERT_EQ(::chmod(out.c_str(), GetParam().before), 0);
    // Only root can give the file a stranger's owner and group to keep.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(out.c_str(), 4321, 8765), 0);
    }
    struct stat before {};
    ASSERT_EQ(::stat(out.c_str(), &before), 0);

    const auto result = runCli(encryptArgs(out, dir.path("in")));
    ASSERT_EQ(result.exitCode, 0) << result.describe();
    struct stat after {};
    ASSERT_EQ(::stat(out.c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino) << "replaced by renaming, not rewritten";
    EXPECT_EQ(after.st_mode & 07777, GetParam().after) << std::oct << (after.st_mode & 07777);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_TRUE(sameBytes(dir.read("out"), testsupport::encrypt(text, key)));
}

// The special bits are not the text's business and are dropped.
INSTANTIATE_TEST_SUITE_P(Modes, ReplacedFile,
                         testing::Values(ReplacedMode{0600, 0600}, ReplacedMode{0640, 0640},
                                         ReplacedMode{0604, 0604}, ReplacedMode{0444, 0444},
                                         ReplacedMode{0777, 0777}, ReplacedMode{06750, 0750}),
                         [](const testing::TestParamInfo<ReplacedMode> &mode) {
                             std::ostringstream name;
                             name << "Mode" << std::oct << mode.param.before;
                             return name.str();
                         });

// True when a user with no rights of its own could run `file`.
bool runnableByAnyone(const std::filesystem::path &file)
{
    using std::filesystem::perms;
    for (auto p = std::filesystem::absolute(file); ; p = p.parent_path()) {
        if ((std::filesystem::status(p).permissions() & perms::others_exec) == perms::none)
            return false;
        if (p == p.root_path())
            return true;
    }
}

// Someone who may replace a file but not give the result its group: the
// group's rights must not pass to the replacer's group.
TEST_F(OutputSafety, GroupThatCannotBeKeptLosesItsRights)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to run the program as another user";
    if (!runnableByAnyone(cliPath()))
        GTEST_SKIP() << "another user cannot reach " << cliPath();
    constexpr uid_t kStranger = 4321;
    ASSERT_EQ(::chown(dir.path("").c_str(), kStranger, kStranger), 0);
    const std::string out = dir.path("out");
    ASSERT_EQ(::chown(out.c_str(), kStranger, 8765), 0);
    ASSERT_EQ(::chmod(out.c_str(), 0660), 0);

    LaunchOptions launch;
    launch.asUser = kStranger;
    const auto result = runCli(encryptArgs(out, dir.path("in")), {}, launch);
    ASSERT_EQ(result.exitCode, 0) << result.describe();
    struct stat after {};
    ASSERT_EQ(::stat(out.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, mode_t(0600)) << std::oct << (after.st_mode & 07777);
    EXPECT_EQ(after.st_uid, kStranger);
    EXPECT_TRUE(sameBytes(dir.read("out"), testsupport::encrypt(text, key)));
}

TEST_F(OutputSafety, NewFileGetsTheUmasksMode)
{
    const mode_t previous = ::umask(027);
    const auto result = runCli(encryptArgs(dir.path("new"), dir.path("in")));
    ::umask(previous);
    ASSERT_EQ(result.exitCode, 0) << result.describe();
    struct stat status {};
    ASSERT_EQ(::stat(dir.path("new").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, mode_t(0640)) << std::oct << (status.st_mode & 07777);
}

TEST_F(OutputSafety, ClosedPipeDownstreamEndsQuietlyWithStatus1)
{
    CliProcess process({"encrypt", "--key-file", dir.path("key"), dir.path("in")});
    process.closeOutput();
    const auto result = process.wait();
    EXPECT_EQ(result.exitCode, 1) << result.describe();
    EXPECT_EQ(result.err, "");
}

TEST_F(OutputSafety, UnreadableInputIsAnError)
{
    ASSERT_EQ(::mkdir(dir.path("folder").c_str(), 0755), 0);
    const std::vector<std::pair<std::string, std::string>> cases{
        {dir.path("missing"), "не удалось открыть входной файл"},
        {dir.path("folder"), "ошибка чтения файла"},
    };
    for (const auto &[input, message] : cases) {
        SCOPED_TRACE(input);
        const auto result = runCli(encryptArgs(dir.path("out"), input));
        EXPECT_EQ(result.exitCode, 1) << result.describe();
        EXPECT_TRUE(contains(result.err, message)) << result.err;
        expectEarlierOutputOnly({"folder", "in", "key", "out"});
    }
}

} // namespace
} // namespace clitest
