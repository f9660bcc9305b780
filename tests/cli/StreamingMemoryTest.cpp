// A text far larger than any buffer passes through in constant memory and
// comes out as the core's one-pass result would.

#include "cipher/CipherStream.h"
#include "CliProcess.h"
#include "codepage/Windows1251.h"
#include "ScratchDir.h"
#include "support/CipherReference.h"
#include "support/RussianTexts.h"
#include "TestTexts.h"

#include <poll.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>
#include <thread>

namespace clitest {
namespace {

// A program that kept what it read, or what it wrote, would pass the limit
// a quarter of the way through.
constexpr long kMemoryLimitKiB = 64 * 1024;
constexpr std::uint64_t kStreamed = 4 * std::uint64_t(kMemoryLimitKiB) * 1024;

// A program built with AddressSanitizer (as this test is, in the sanitizer
// stage) reserves terabytes of address space and cannot start under a limit.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSpaceLimitsWork = false;
#else
constexpr bool kAddressSpaceLimitsWork = true;
#endif

// A repeating block of codes 1..255 whose length (255 * 4111) shares no
// factor with the key's length, so every buffer meets the key at a new
// place.
std::string generatorBlock()
{
    std::string block(255 * 4111, '\0');
    for (std::size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<char>(1 + (i * 7 + i / 255) % 255);
    return block;
}

void writeFully(int fd, const char *data, std::size_t size)
{
    while (size > 0) {
        pollfd wait{fd, POLLOUT, 0};
        ::poll(&wait, 1, -1);
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return; // the reading side failed; the reader's checks report it
        if (n > 0) {
            data += n;
            size -= static_cast<std::size_t>(n);
        }
    }
}

struct StreamRun {
    std::uint64_t received = 0;
    std::uint64_t firstDifference = 0; // past `received` when none
    ProcessResult result;
};

// Sends `size` bytes of `input` repeated to `encrypt ARGUMENTS` and checks
// the output as it comes against the core run in this process over `codes`
// repeated, the Windows-1251 form of the same text.
StreamRun encryptStream(std::vector<std::string> arguments, const std::string &input, std::uint64_t size,
                        const std::string &codes)
{
    ScratchDir dir;
    const std::string key = "\xEA\xEB\xFE\xF7 \xEA \xE4\xE2\xE5\xF0\xE8"; // Windows-1251
    dir.write("key", "ключ к двери\n");
    arguments.insert(arguments.begin(), {"encrypt", "--key-file", dir.path("key")});

    CliProcess process(arguments);
    std::thread generator([&] {
        for (std::uint64_t sent = 0; sent < size;) {
            const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(input.size(), size - sent));
            writeFully(process.input(), input.data(), n);
            sent += n;
        }
        process.closeInput();
    });

    cipher::CipherStream reference(cipher::Direction::Encrypt, key);
    std::vector<char> got(1 << 20), expected(1 << 20);
    StreamRun run;
    run.firstDifference = std::numeric_limits<std::uint64_t>::max();
    for (;;) {
        const ssize_t n = ::read(process.output(), got.data(), got.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        for (ssize_t i = 0; i < n; ++i)
            expected[static_cast<std::size_t>(i)] = codes[(run.received + static_cast<std::uint64_t>(i)) % codes.size()];
        reference.process(expected.data(), expected.data(), static_cast<std::size_t>(n));
        if (run.firstDifference == std::numeric_limits<std::uint64_t>::max()
            && std::memcmp(got.data(), expected.data(), static_cast<std::size_t>(n)) != 0)
            run.firstDifference = run.received;
        run.received += static_cast<std::uint64_t>(n);
    }
    generator.join();
    run.result = process.wait();
    return run;
}

TEST(Streaming, FourTimesTheLimitThroughPipesInBoundedMemory)
{
    const std::string block = generatorBlock();
    const StreamRun run = encryptStream({}, block, kStreamed, block);

    ASSERT_EQ(run.result.exitCode, 0) << run.result.describe();
    EXPECT_EQ(run.received, kStreamed);
    EXPECT_GT(run.firstDifference, kStreamed) << "output differs in the buffer from byte " << run.firstDifference;
    EXPECT_LT(run.result.maxResidentKiB, kMemoryLimitKiB);
    RecordProperty("maxResidentKiB", std::to_string(run.result.maxResidentKiB));
    std::printf("peak resident size of kloverin-cli: %ld KiB\n", run.result.maxResidentKiB);
}

// UTF-8 in, its characters cut anywhere by the pipe: the same bounded memory
// and the codes of the same text.
TEST(Streaming, Utf8ThroughPipesInBoundedMemory)
{
    const std::string codes = generatorBlock();
    const std::string utf8 = codepage::utf8FromWindows1251(codes);
    const std::uint64_t blocks = kStreamed / utf8.size() + 1; // 257 MiB of UTF-8, 163 MiB of codes
    const StreamRun run = encryptStream({"--encoding", "utf-8"}, utf8, blocks * utf8.size(), codes);

    ASSERT_EQ(run.result.exitCode, 0) << run.result.describe();
    EXPECT_EQ(run.received, blocks * codes.size());
    EXPECT_GT(run.firstDifference, run.received) << "output differs in the buffer from byte " << run.firstDifference;
    EXPECT_LT(run.result.maxResidentKiB, kMemoryLimitKiB);
    std::printf("peak resident size of kloverin-cli --encoding utf-8: %ld KiB\n", run.result.maxResidentKiB);
}

// recover-key samples evenly spread pieces of a long text: the same bound
// holds for it, through a pipe, and it still finds the key.
TEST(Streaming, RecoverKeyThroughAPipeInBoundedMemory)
{
    ScratchDir dir;
    const std::string key = windows1251("ключ");
    // A whole number of key rounds, so that the cipher text repeated is the
    // cipher text of the text repeated.
    std::string text = testsupport::windows1251Text(testsupport::kStoryUtf8, true);
    text.resize((text.size() / key.size() + 1) * key.size(), ' ');
    const std::string cipherText = testsupport::encrypt(text, key);
    CliProcess process({"recover-key"});
    std::thread generator([&] {
        for (std::uint64_t sent = 0; sent < kStreamed; sent += cipherText.size())
            writeFully(process.input(), cipherText.data(), cipherText.size());
        process.closeInput();
    });
    generator.join();
    const ProcessResult result = process.wait();
    ASSERT_EQ(result.exitCode, 0) << result.describe();
    EXPECT_EQ(result.out, "ключ\n");
    EXPECT_LT(result.maxResidentKiB, kMemoryLimitKiB);
    std::printf("peak resident size of kloverin-cli recover-key: %ld KiB\n", result.maxResidentKiB);
}

// An input without end stops at its first code 0, as for encrypt and
// decrypt; read whole, it would never end (or end only when memory does).
TEST(Streaming, RecoverKeyStopsAtTheFirstCodeZeroOfAnEndlessInput)
{
    // The limit ends a run that reads on at once, instead of when the
    // machine's memory does.
    const std::optional<rlim_t> limit =
        kAddressSpaceLimitsWork ? std::optional(rlim_t(kMemoryLimitKiB) * 1024 * 4) : std::nullopt;
    const auto result = runCli({"recover-key", "/dev/zero"}, {}, {.memoryLimit = limit});
    EXPECT_EQ(result.exitCode, 1) << result.describe();
    EXPECT_NE(result.err.find("код 0 в байте 0"), std::string::npos) << result.err;
}

// Out of memory is a failure told in Russian, wherever it comes. The limit
// is the least address space in which the program starts at all; the
// commands need more than that, for their buffers.
TEST(Streaming, OutOfMemoryIsToldInRussian)
{
    if (!kAddressSpaceLimitsWork)
        GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit this test sets";
    ScratchDir dir;
    dir.write("key", "ключ\n");
    const std::string text = dir.write("text", windows1251("Текст, которому не хватит памяти."));
    const auto starts = [](rlim_t limit) { return runCli({"--version"}, {}, {.memoryLimit = limit}).exitCode == 0; };
    rlim_t low = 1 << 20;
    rlim_t high = rlim_t(1) << 30;
    ASSERT_TRUE(starts(high));
    while (high - low > 64 * 1024) {
        const rlim_t middle = low + (high - low) / 2;
        (starts(middle) ? high : low) = middle;
    }
    for (const std::vector<std::string> &command :
         {std::vector<std::string>{"encrypt", "--key-file", dir.path("key"), text},
          std::vector<std::string>{"decrypt", "--key-file", dir.path("key"), text},
          std::vector<std::string>{"recover-key", text}}) {
        SCOPED_TRACE(command[0]);
        const auto result = runCli(command, {}, {.memoryLimit = high});
        EXPECT_EQ(result.exitCode, 1) << result.describe();
        EXPECT_EQ(result.err, "kloverin-cli: не хватило памяти\n");
    }
}

} // namespace
} // namespace clitest
