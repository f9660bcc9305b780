/*
 * Carries the cost and salt of a strong letter between a StrongHeader and two written forms:
 * fixed-size bytes and the text values of header lines. Both readers check the method first, then
 * the cost, and only then take the salt, throwing at the first thing wrong, so a header they
 * return has its cost in bounds. A new header gets a random salt, but its cost is taken as given,
 * unchecked.
 */
#include "strong/StrongHeader.h"

#include "strong/Sodium.h"
#include "strong/StrongFailure.h"

#include <sodium.h>

namespace strong {
namespace {

using Kind = StrongFailure::Kind;

constexpr char kHexDigits[] = "0123456789ABCDEF";

void putNumber(std::string &out, std::uint32_t value)
{
    // Lowest byte first, whatever the machine's own order: 65536 (0x00010000) goes out as 00 00 01
    // 00, the order numberAt reads.
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>(value >> shift & 0xFF));
}

// No bounds check here: the caller makes sure that four bytes lie at `at`.
std::uint32_t numberAt(std::string_view bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

int hexValue(char c) noexcept
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    // Lower-case digits end up here too, so a salt has only one accepted spelling.
    return -1;
}

} // namespace

void requireCostInBounds(const Cost &cost)
{
    switch (checkCost(cost)) {
    case CostCheck::Fine: return;
    case CostCheck::AboveCeiling: throw StrongFailure(Kind::CostAboveCeiling);
    case CostCheck::BelowMinimum: throw StrongFailure(Kind::CostBelowMinimum);
    }
}

StrongHeader newHeader(const Cost &cost)
{
    startSodium();
    StrongHeader header;
    header.cost = cost;
    randombytes_buf(header.salt.data(), header.salt.size());
    return header;
}

std::string binaryHeader(const StrongHeader &header)
{
    std::string bytes(kMagic);
    bytes.push_back(static_cast<char>(kFileVersion));
    bytes.push_back(static_cast<char>(kMethodCode));
    putNumber(bytes, header.cost.memoryKiB);
    putNumber(bytes, header.cost.passes);
    bytes.append(reinterpret_cast<const char *>(header.salt.data()), header.salt.size());
    return bytes;
}

bool startsStrongFile(std::string_view bytes) noexcept
{
    // Equal sizes fail as well, since the byte after the magic is read next: nine bytes are the
    // least that can pass.
    if (bytes.size() <= kMagic.size() || !bytes.starts_with(kMagic))
        return false;
    const auto version = static_cast<unsigned char>(bytes[kMagic.size()]);
    return version < 0x20 && version != '\t' && version != '\n' && version != '\r';
}

StrongHeader readBinaryHeader(std::string_view bytes)
{
    // At least 34 bytes (8 + 1 + 1 + 4 + 4 + 16), which keeps each index used below within
    // `bytes`.
    if (bytes.size() < kBinaryHeaderSize || !bytes.starts_with(kMagic))
        throw StrongFailure(Kind::CutOff);
    std::size_t at = kMagic.size();
    // Version 1 is the key-word cipher's letter, which has no binary form:
    // a lower byte than 02 was never written, a higher one may be a later
    // version's.
    if (const auto version = static_cast<std::uint8_t>(bytes[at++]); version != kFileVersion)
        throw StrongFailure(version < kFileVersion ? Kind::NoSuchVersion : Kind::UnknownVersion);
    if (static_cast<std::uint8_t>(bytes[at++]) != kMethodCode)
        throw StrongFailure(Kind::UnknownMethod);
    StrongHeader header;
    header.cost.memoryKiB = numberAt(bytes, at);
    header.cost.passes = numberAt(bytes, at + 4);
    at += 8;
    requireCostInBounds(header.cost);
    for (unsigned char &byte : header.salt)
        byte = static_cast<unsigned char>(bytes[at++]);
    return header;
}

std::string saltText(const Salt &salt)
{
    std::string text;
    for (const unsigned char byte : salt) {
        text.push_back(kHexDigits[byte >> 4]);
        text.push_back(kHexDigits[byte & 0xF]);
    }
    return text;
}

StrongHeader headerFromLetterLines(std::string_view method, std::string_view cost, std::string_view salt)
{
    if (method != kMethodName)
        throw StrongFailure(Kind::UnknownMethod);
    StrongHeader header;
    const auto parsed = parseCostText(cost);
    if (!parsed)
        throw StrongFailure(Kind::BadHeader);
    header.cost = *parsed;
    requireCostInBounds(header.cost);
    // Checked before the loop, which reads up to index 31 without looking at the size again.
    if (salt.size() != 2 * kSaltSize)
        throw StrongFailure(Kind::BadHeader);
    for (std::size_t i = 0; i < kSaltSize; ++i) {
        const int high = hexValue(salt[2 * i]);
        const int low = hexValue(salt[2 * i + 1]);
        if (high < 0 || low < 0)
            throw StrongFailure(Kind::BadHeader);
        // Both digits are known to be 0 to 15 by now: 'A' and '7' give 10 << 4 | 7, which is 0xA7.
        header.salt[i] = static_cast<unsigned char>(high << 4 | low);
    }
    return header;
}

} // namespace strong
