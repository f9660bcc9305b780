// The letter's CRC-32 against zlib's crc32_z: the carry-less multiplication
// kernel on its own at the sizes where its steps change and at every
// alignment, and the class fed in pieces, whichever way it computes.

#include "letter/Crc32.h"
#include "support/RandomCodes.h"
#include "x86/Crc32Folding.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kMiB = std::size_t{1} << 20;
constexpr std::size_t kMaxOffset = 16; // every start within a 16-byte block

std::uint32_t zlibCrc32(std::uint32_t crc, const unsigned char *data, std::size_t size)
{
    return static_cast<std::uint32_t>(crc32_z(crc, data, size));
}

const unsigned char *bytesOf(const std::string &text)
{
    return reinterpret_cast<const unsigned char *>(text.data());
}

// Every size up to 600 (the bytes zlib takes alone, a first 64- or 256-byte
// step, 64-byte registers and 16-byte blocks after it, the bytes after the
// last block), then sizes at and beside multiples of 256, 64 and 16 further
// on, and 1 MiB.
std::vector<std::size_t> kernelSizes()
{
    std::vector<std::size_t> sizes;
    for (std::size_t size = 0; size <= 600; ++size)
        sizes.push_back(size);
    for (const std::size_t multiple : {1024u, 4096u + 48u, 65536u, 65536u + 16u})
        for (const std::size_t size : {multiple - 17, multiple - 16, multiple - 1, multiple, multiple + 1,
                                       multiple + 15, multiple + 16, multiple + 63})
            sizes.push_back(size);
    sizes.push_back(kMiB);
    sizes.push_back(kMiB + 13);
    return sizes;
}

#if KLOVERIN_X86_KERNELS
class Crc32Folding : public testing::TestWithParam<letter::x86::FoldingRegisters> {};

TEST_P(Crc32Folding, GivesZlibsValueAtEverySizeAndAlignment)
{
    const letter::x86::FoldingRegisters registers = GetParam();
    if (!letter::x86::crc32FoldingSupported(registers))
        GTEST_SKIP() << "this processor lacks the instructions for these registers";
    ASSERT_EQ(letter::x86::crc32Folding(0, bytesOf("123456789"), 9, registers), 0xCBF43926u);

    std::mt19937 random(32);
    const std::string bytes = testsupport::randomBytes(random, kMiB + 64 + kMaxOffset);
    // A value carried over from earlier bytes, besides the start of a text.
    const std::uint32_t carried = zlibCrc32(0, bytesOf(bytes), 77);
    for (const std::size_t size : kernelSizes()) {
        for (std::size_t offset = 0; offset < kMaxOffset; ++offset) {
            const unsigned char *data = bytesOf(bytes) + offset;
            for (const std::uint32_t start : {std::uint32_t{0}, carried})
                ASSERT_EQ(letter::x86::crc32Folding(start, data, size, registers), zlibCrc32(start, data, size))
                    << "size " << size << ", offset " << offset << ", from " << std::hex << start;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Registers, Crc32Folding,
                         testing::Values(letter::x86::FoldingRegisters::Xmm, letter::x86::FoldingRegisters::Zmm),
                         [](const testing::TestParamInfo<letter::x86::FoldingRegisters> &instance) {
                             return instance.param == letter::x86::FoldingRegisters::Xmm ? "Xmm" : "Zmm";
                         });
#else
TEST(Crc32Folding, GivesZlibsValueAtEverySizeAndAlignment)
{
    GTEST_SKIP() << "built without the x86-64 kernel";
}
#endif

TEST(Crc32, PiecesOfAnySizeGiveZlibsValueOfTheWhole)
{
    std::mt19937 random(3232);
    for (const std::size_t total : {std::size_t{1000}, 3 * kMiB + 5}) {
        const std::string bytes = testsupport::randomBytes(random, total + kMaxOffset);
        for (const std::size_t offset : {std::size_t{0}, std::size_t{1}, std::size_t{7}, std::size_t{15}}) {
            const unsigned char *data = bytesOf(bytes) + offset;
            // Mostly short pieces, some long enough for many 64-byte steps.
            std::uniform_int_distribution<std::size_t> shortPiece(0, 200);
            std::uniform_int_distribution<std::size_t> longPiece(0, 300000);
            letter::Crc32 crc;
            std::size_t pieces = 0;
            for (std::size_t at = 0; at < total; ++pieces) {
                const std::size_t piece =
                    std::min(total - at, pieces % 4 == 3 ? longPiece(random) : shortPiece(random));
                crc.update(data + at, piece);
                at += piece;
            }
            EXPECT_EQ(crc.value(), zlibCrc32(0, data, total))
                << total << " bytes from offset " << offset << " in " << pieces << " pieces";
        }
    }
}

} // namespace
