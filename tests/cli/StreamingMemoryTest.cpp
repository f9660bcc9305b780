// A text far larger than any buffer passes through in constant memory and
// comes out as the core's one-pass result would.

#include "CipherStream.h"
#include "CliProcess.h"
#include "ScratchDir.h"

#include <poll.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <thread>

namespace clitest {
namespace {

constexpr std::uint64_t kGiB = std::uint64_t(1) << 30;
constexpr long kMemoryLimitKiB = 64 * 1024;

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

TEST(Streaming, OneGibibyteThroughPipesInBoundedMemory)
{
    ScratchDir dir;
    const std::string key = "\xEA\xEB\xFE\xF7 \xEA \xE4\xE2\xE5\xF0\xE8"; // Windows-1251
    dir.write("key", "ключ к двери\n");

    CliProcess process({"encrypt", "--key-file", dir.path("key")});
    const std::string block = generatorBlock();

    std::thread generator([&] {
        for (std::uint64_t sent = 0; sent < kGiB;) {
            const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(block.size(), kGiB - sent));
            writeFully(process.input(), block.data(), n);
            sent += n;
        }
        process.closeInput();
    });

    // Checks the output as it comes against the core run in this process
    // over the same stream of codes.
    cipher::CipherStream reference(cipher::Direction::Encrypt, key);
    std::vector<char> got(1 << 20), expected(1 << 20);
    std::uint64_t received = 0;
    std::uint64_t firstDifference = kGiB + 1;
    for (;;) {
        const ssize_t n = ::read(process.output(), got.data(), got.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        for (ssize_t i = 0; i < n; ++i)
            expected[static_cast<std::size_t>(i)] = block[(received + static_cast<std::uint64_t>(i)) % block.size()];
        reference.process(expected.data(), expected.data(), static_cast<std::size_t>(n));
        if (firstDifference > kGiB && std::memcmp(got.data(), expected.data(), static_cast<std::size_t>(n)) != 0)
            firstDifference = received;
        received += static_cast<std::uint64_t>(n);
    }
    generator.join();
    const auto result = process.wait();

    ASSERT_EQ(result.exitCode, 0) << result.describe();
    EXPECT_EQ(received, kGiB);
    EXPECT_GT(firstDifference, kGiB) << "output differs in the buffer from byte " << firstDifference;
    EXPECT_LT(result.maxResidentKiB, kMemoryLimitKiB);
    RecordProperty("maxResidentKiB", std::to_string(result.maxResidentKiB));
    std::printf("peak resident size of kloverin-cli: %ld KiB\n", result.maxResidentKiB);
}

} // namespace
} // namespace clitest
