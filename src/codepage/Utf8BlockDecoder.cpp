#include "codepage/Utf8BlockDecoder.h"

#include "codepage/Windows1251.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace codepage::utf8block {
namespace {

static_assert(kBlock == 64, "one bit of a 64-bit mask per byte");

// A byte's class as one bit in the byte of a word that class owns: the
// classes of eight bytes, each shifted by its place among them, then fill
// those bytes side by side, none carrying into another. ASCII has no bit.
constexpr unsigned kContinuation = 0; // 0x80..0xBF
constexpr unsigned kLeadTwo = 8;      // 0xC2..0xDF
constexpr unsigned kLeadE2 = 16;      // 0xE2
constexpr unsigned kOtherLead = 24;   // 0xC0, 0xC1, 0xE0..0xFF but 0xE2: lead no character Windows-1251 has

constexpr std::array<std::uint64_t, 256> kByteClass = [] {
    std::array<std::uint64_t, 256> classes{};
    for (unsigned b = 0x80; b < 0x100; ++b) {
        unsigned c = kOtherLead;
        if (b < 0xC0)
            c = kContinuation;
        else if (b >= 0xC2 && b < 0xE0)
            c = kLeadTwo;
        else if (b == 0xE2)
            c = kLeadE2;
        classes[b] = std::uint64_t(1) << c;
    }
    return classes;
}();

// One bit per byte of the block, bit i for in[i].
struct ByteClasses {
    std::uint64_t continuation;
    std::uint64_t leadTwo;
    std::uint64_t leadE2;
    std::uint64_t otherLead;
};

// A block of ASCII is copied as it is, without classifying its bytes (seven
// times as fast on Latin text); they are tested eight at a time, the memcpy
// into a word being one load.
bool isAscii(const unsigned char *in) noexcept
{
    std::uint64_t high = 0;
    for (std::size_t at = 0; at < kBlock; at += sizeof(std::uint64_t)) {
        std::uint64_t word;
        std::memcpy(&word, in + at, sizeof word);
        high |= word;
    }
    return (high & 0x8080808080808080u) == 0;
}

ByteClasses classify(const unsigned char *in) noexcept
{
    ByteClasses c{};
    for (unsigned group = 0; group < kBlock / 8; ++group) {
        std::uint64_t classes = 0;
        for (unsigned j = 0; j < 8; ++j)
            classes |= kByteClass[in[8 * group + j]] << j;
        const unsigned shift = 8 * group;
        c.continuation |= ((classes >> kContinuation) & 0xFF) << shift;
        c.leadTwo |= ((classes >> kLeadTwo) & 0xFF) << shift;
        c.leadE2 |= ((classes >> kLeadE2) & 0xFF) << shift;
        c.otherLead |= (classes >> kOtherLead) & 0xFF;
    }
    return c;
}

// characters() gives, for every byte of the block, the character a sequence
// starting there would encode, were it ASCII, two bytes long or led by 0xE2,
// whatever the bytes are: which it is, and whether it is well formed, the
// block's masks tell. One loop over all bytes, without a branch, is one GCC
// vectorises (clang does not; the project uses it only for fuzzing); a
// branch on the lengths, which alternate at random in Russian text, would be
// mispredicted at every other character.
void characters(const unsigned char *in, std::uint16_t *out) noexcept
{
    for (unsigned i = 0; i < kBlock; ++i) {
        const std::uint16_t b0 = in[i];
        const std::uint16_t b1 = in[i + 1] & 0x3F;
        const std::uint16_t b2 = in[i + 2] & 0x3F;
        const auto two = static_cast<std::uint16_t>(((b0 & 0x1F) << 6) | b1);
        const auto three = static_cast<std::uint16_t>(0x2000 | (b1 << 6) | b2);
        const std::uint16_t lead = b0 == 0xE2 ? three : two;
        out[i] = b0 < 0x80 ? b0 : lead;
    }
}

// Where the characters of a block start, and how many of its bytes they take
// up (0: the block is not well formed).
struct Shape {
    std::uint64_t starts;
    std::size_t read;
};

// Each lead claims the bytes after it; the block is well formed exactly when
// the claimed bytes are the continuation bytes, for then no lead is claimed
// by another and no continuation byte stands alone. Claims past the block's
// end fall off the masks.
Shape shapeOf(std::uint64_t continuation, std::uint64_t leadC2toDF, std::uint64_t leadE2) noexcept
{
    const std::uint64_t claimed = (leadC2toDF << 1) | (leadE2 << 1) | (leadE2 << 2);
    if (claimed != continuation)
        return {0, 0};
    std::size_t read = kBlock;
    if (((leadC2toDF | leadE2) >> 63) != 0)
        read = kBlock - 1;
    else if (((leadE2 >> 62) & 1) != 0)
        read = kBlock - 2;
    return {~continuation & (~std::uint64_t(0) >> (kBlock - read)), read};
}

// The codes of the characters starting at the bits of `starts` stored at
// `out`, one by one; SIZE_MAX when one of them is 0 (no code, or U+0000).
std::size_t codesOneByOne(const unsigned char *in, std::uint64_t starts, char *out) noexcept
{
    std::uint16_t character[kBlock];
    characters(in, character);
    const unsigned char *table = codesOfBasicPlane();
    char *o = out;
    // A code 0 shows as a borrow past the low eight bits.
    std::uint32_t borrows = 0;
    while (starts != 0) {
        const auto i = static_cast<unsigned>(std::countr_zero(starts));
        starts &= starts - 1;
        const std::uint32_t code = table[character[i]];
        borrows |= code - 1;
        *o++ = static_cast<char>(code);
    }
    if (borrows > 0xFF)
        return SIZE_MAX;
    return std::size_t(o - out);
}

Step decodeBlock(const unsigned char *in, char *out) noexcept
{
    if (isAscii(in)) {
        std::memcpy(out, in, kBlock);
        return {kBlock, kBlock};
    }
    const ByteClasses c = classify(in);
    if (c.otherLead != 0)
        return {0, 0};
    const Shape shape = shapeOf(c.continuation, c.leadTwo, c.leadE2);
    if (shape.read == 0)
        return {0, 0};
    const std::size_t written = codesOneByOne(in, shape.starts, out);
    if (written == SIZE_MAX)
        return {0, 0};
    return {shape.read, written};
}

} // namespace

Step decodeBlocks(const unsigned char *in, std::size_t size, char *out) noexcept
{
    Step total{0, 0};
    while (size - total.read >= kReach) {
        const Step step = decodeBlock(in + total.read, out + total.written);
        if (step.read == 0)
            break;
        total.read += step.read;
        total.written += step.written;
    }
    return total;
}

} // namespace codepage::utf8block
