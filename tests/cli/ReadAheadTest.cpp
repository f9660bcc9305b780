// The read-ahead of a regular file: every byte once and in order whatever
// the file's size against the buffers', the end told every time it is
// asked, a read failure passed on in its place, and a stop before the end
// that does not wait for the rest of the file.

#include "cli/FileHandle.h"
#include "cli/RawIo.h"
#include "cli/ReadAhead.h"
#include "ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace clitest {
namespace {

constexpr std::size_t kBuffer = 4096;

std::string patterned(std::size_t size)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i * 31 + i / 4096);
    return bytes;
}

TEST(ReadAhead, EveryByteInOrderAndTheEndEveryTime)
{
    ScratchDir dir;
    // Around one buffer, and more buffers than there are, so that each is
    // filled again after the caller gave it back.
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, kBuffer - 1, kBuffer, kBuffer + 1, 7 * kBuffer + 5}) {
        const std::string expected = patterned(size);
        const cli::FileHandle file = cli::openForReading(dir.write("text", expected));
        cli::ReadAhead readAhead(file.get(), kBuffer, 3);
        std::string read;
        char *chunk = nullptr;
        for (std::size_t n; (n = readAhead.next(chunk)) != 0;) {
            EXPECT_TRUE(n == kBuffer || read.size() + n == size) << "a short chunk before the end, size " << size;
            read.append(chunk, n);
        }
        EXPECT_EQ(read, expected) << "size " << size;
        EXPECT_EQ(readAhead.next(chunk), 0u) << "size " << size;
    }
}

TEST(ReadAhead, StopsBeforeTheEndWithoutReadingTheRest)
{
    ScratchDir dir;
    const std::string text = patterned(64 * kBuffer);
    const cli::FileHandle file = cli::openForReading(dir.write("text", text));
    {
        cli::ReadAhead readAhead(file.get(), kBuffer, 3);
        char *chunk = nullptr;
        ASSERT_EQ(readAhead.next(chunk), kBuffer);
        EXPECT_EQ(std::string(chunk, kBuffer), text.substr(0, kBuffer));
    }
    // Stopped, the thread has read no more than its three buffers: the file
    // goes on from the end of the first, second or third.
    std::string next(kBuffer, '\0');
    ASSERT_EQ(cli::readSome(file.get(), next.data(), kBuffer), kBuffer);
    bool found = false;
    for (const std::size_t buffersRead : {1, 2, 3})
        found = found || next == text.substr(buffersRead * kBuffer, kBuffer);
    EXPECT_TRUE(found);
}

TEST(ReadAhead, AReadFailureComesInItsPlaceAndStays)
{
    ScratchDir dir;
    std::filesystem::create_directory(dir.path("folder"));
    // A folder opens, and its first read fails.
    const cli::FileHandle folder = cli::openForReading(dir.path("folder"));
    cli::ReadAhead readAhead(folder.get(), kBuffer, 3);
    char *chunk = nullptr;
    EXPECT_THROW(readAhead.next(chunk), std::system_error);
    EXPECT_THROW(readAhead.next(chunk), std::system_error);
}

} // namespace
} // namespace clitest
