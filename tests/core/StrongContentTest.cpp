// A strong letter's content through StrongWriter and StrongReader: round
// trips at the chunk boundaries, however the content is cut into pieces;
// every single-bit change, every cut at a chunk's end, swapped chunks and a
// wrong key word refused with their own kinds, with nothing unvouched for
// given out. One key is derived for most cases, since each derivation takes
// the better part of a second by design.

#include "strong/DerivedKey.h"
#include "strong/StrongFailure.h"
#include "strong/StrongFormat.h"
#include "strong/StrongHeader.h"
#include "strong/StrongReader.h"
#include "strong/StrongWriter.h"
#include "support/RandomCodes.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <vector>

namespace {

using strong::StrongFailure;
using Kind = StrongFailure::Kind;

constexpr std::size_t kChunk = strong::kChunkSize;
const std::string kKeyWord = "ключ надёжного письма";

class StrongContent : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        header_ = strong::newHeader(strong::kMinimumCost);
        key_ = std::make_shared<const strong::DerivedKey>(kKeyWord, header_);
    }

    // The content of `text`, given to the writer in pieces of `piece` bytes.
    static std::string seal(const std::string &text, std::size_t piece = kChunk)
    {
        strong::StrongWriter writer(key_, header_);
        std::string content;
        for (std::size_t at = 0; at < text.size(); at += piece)
            writer.write(text.data() + at, std::min(piece, text.size() - at), content);
        writer.finish(content);
        return content;
    }

    // What the reader gives back, or how it fails and what it gave before.
    struct Opened {
        std::string text;
        std::optional<Kind> failure;
    };

    static Opened open(const std::string &content, std::size_t piece = kChunk,
                       const strong::StrongHeader &header = header_)
    {
        Opened opened;
        try {
            strong::StrongReader reader(key_, header);
            for (std::size_t at = 0; at < content.size(); at += piece)
                reader.read(content.data() + at, std::min(piece, content.size() - at), opened.text);
            reader.finish(opened.text);
        } catch (const StrongFailure &failure) {
            opened.failure = failure.kind();
        }
        return opened;
    }

    // A content laid out as the writer never lays it out: each chunk's text
    // sealed with the tag given, with the key and header the reader has.
    struct Chunk {
        std::string text;
        unsigned char tag;
    };
    static std::string forged(const std::vector<Chunk> &chunks)
    {
        const auto bytes = [](const std::string &s) { return reinterpret_cast<const unsigned char *>(s.data()); };
        crypto_secretstream_xchacha20poly1305_state state;
        std::string content(strong::kStreamHeaderSize, '\0');
        crypto_secretstream_xchacha20poly1305_init_push(&state, reinterpret_cast<unsigned char *>(content.data()),
                                                        key_->bytes());
        const std::string header = strong::binaryHeader(header_);
        for (std::size_t i = 0; i < chunks.size(); ++i) {
            std::string sealed(chunks[i].text.size() + strong::kChunkOverhead, '\0');
            crypto_secretstream_xchacha20poly1305_push(&state, reinterpret_cast<unsigned char *>(sealed.data()), nullptr,
                                                       bytes(chunks[i].text), chunks[i].text.size(),
                                                       i == 0 ? bytes(header) : nullptr, i == 0 ? header.size() : 0,
                                                       chunks[i].tag);
            content += sealed;
        }
        return content;
    }

    static strong::StrongHeader header_;
    static std::shared_ptr<const strong::DerivedKey> key_;
};

strong::StrongHeader StrongContent::header_;
std::shared_ptr<const strong::DerivedKey> StrongContent::key_;

// The content's size: the stream header, and each chunk with its tag (an
// empty text still has its final chunk).
std::size_t contentSize(std::size_t textSize)
{
    const std::size_t chunks = textSize == 0 ? 1 : (textSize + kChunk - 1) / kChunk;
    return strong::kStreamHeaderSize + textSize + chunks * strong::kChunkOverhead;
}

// The bytes with their lowest bit at `at` changed.
std::string flipped(std::string bytes, std::size_t at)
{
    std::string change(bytes.size(), '\0');
    change.at(at) = 0x01;
    std::transform(bytes.begin(), bytes.end(), change.begin(), bytes.begin(),
                   [](char a, char b) { return static_cast<char>(a ^ b); });
    return bytes;
}

TEST_F(StrongContent, TextsAroundTheChunkBoundariesComeBackInAnyPieces)
{
    std::mt19937 random(28);
    for (const std::size_t size : {std::size_t(0), std::size_t(1), kChunk - 1, kChunk, kChunk + 1, 2 * kChunk,
                                   2 * kChunk + 1, 3 * kChunk - 1}) {
        const std::string text = testsupport::randomBytes(random, size);
        for (const std::size_t piece : {std::size_t(1000), kChunk, 3 * kChunk}) {
            if (piece == 1000 && size > kChunk + 1)
                continue; // small pieces are for the first boundary only: they are slow to feed
            SCOPED_TRACE(testing::Message() << "size " << size << ", pieces of " << piece);
            const std::string content = seal(text, piece);
            EXPECT_EQ(content.size(), contentSize(size));
            const Opened opened = open(content, piece);
            EXPECT_FALSE(opened.failure);
            EXPECT_TRUE(opened.text == text);
        }
    }
}

TEST_F(StrongContent, SameTextSealsDifferentlyEachTime)
{
    EXPECT_NE(seal("Привет"), seal("Привет"));
}

TEST_F(StrongContent, EverySingleBitChangeOfASmallContentIsRefused)
{
    const std::string content = seal("Встречаемся в полдень.");
    for (std::size_t bit = 0; bit < 8 * content.size(); ++bit) {
        std::string changed = content;
        changed[bit / 8] = static_cast<char>(changed[bit / 8] ^ (1 << bit % 8));
        const Opened opened = open(changed);
        ASSERT_EQ(opened.failure, Kind::WrongKeyOrChanged) << "bit " << bit;
        EXPECT_TRUE(opened.text.empty());
    }
}

// The header is authenticated by the first chunk: a changed salt or cost
// that still parses (here with the key the original derived) is refused.
TEST_F(StrongContent, EverySingleBitChangeOfTheHeaderIsRefused)
{
    const std::string content = seal("Встречаемся в полдень.");
    const std::string header = strong::binaryHeader(header_);
    for (std::size_t bit = 0; bit < 8 * header.size(); ++bit) {
        std::string changed = header;
        changed[bit / 8] = static_cast<char>(changed[bit / 8] ^ (1 << bit % 8));
        SCOPED_TRACE(testing::Message() << "bit " << bit);
        // Bytes 0-7 the magic, 8 the version, 9 the method, 10-17 the cost,
        // 18-33 the salt.
        const std::size_t byte = bit / 8;
        try {
            const strong::StrongHeader read = strong::readBinaryHeader(changed);
            EXPECT_GE(byte, 10u) << "read a header with another magic, version or method";
            EXPECT_EQ(open(content, kChunk, read).failure, Kind::WrongKeyOrChanged);
        } catch (const StrongFailure &failure) {
            // The magic is not looked for in a reader's content: one who reads
            // a file has found it first (a changed one is not a strong file).
            // A version byte below 02 was never written: 00 is no older version.
            const Kind expected = byte < 8                             ? Kind::CutOff
                : byte == 8 && static_cast<unsigned char>(changed[8]) < 2 ? Kind::NoSuchVersion
                : byte == 8                                             ? Kind::UnknownVersion
                                                                        : Kind::UnknownMethod;
            EXPECT_LT(byte, 18u) << "a changed salt is refused by the reader, not the header";
            if (byte < 10)
                EXPECT_EQ(failure.kind(), expected);
            else
                EXPECT_TRUE(failure.kind() == Kind::CostAboveCeiling || failure.kind() == Kind::CostBelowMinimum);
        }
    }
}

TEST_F(StrongContent, CutsChangesAndSwapsAreEachTold)
{
    std::mt19937 random(29);
    const std::string text = testsupport::randomBytes(random, 3 * kChunk + 100);
    const std::string content = seal(text);
    const std::size_t sealed = strong::kSealedChunkSize;
    const std::size_t first = strong::kStreamHeaderSize; // where the first chunk starts
    const auto chunkAt = [&](std::size_t i) { return first + i * sealed; };

    struct Case {
        const char *name;
        std::function<std::string(std::string)> change;
        Kind kind;
        // Chunks whose text came out before the failure: the failing one's
        // never does, even a last one that opened but is not the final one.
        std::size_t textGivenOut;
    };
    const std::vector<Case> cases = {
        {"EmptyContent", [](std::string) { return std::string(); }, Kind::CutOff, 0},
        {"CutInTheStreamHeader", [&](std::string c) { return c.substr(0, first - 1); }, Kind::CutOff, 0},
        {"CutAfterTheStreamHeader", [&](std::string c) { return c.substr(0, first); }, Kind::CutOff, 0},
        {"CutAfterTheFirstChunk", [&](std::string c) { return c.substr(0, chunkAt(1)); }, Kind::CutOff, 0},
        {"CutAfterTheSecondChunk", [&](std::string c) { return c.substr(0, chunkAt(2)); }, Kind::CutOff, 1},
        {"CutAfterTheThirdChunk", [&](std::string c) { return c.substr(0, chunkAt(3)); }, Kind::CutOff, 2},
        {"CutInsideTheFirstChunk", [&](std::string c) { return c.substr(0, chunkAt(1) - 1); },
         Kind::WrongKeyOrChanged, 0},
        {"CutInsideTheLastChunk", [&](std::string c) { return c.substr(0, c.size() - 1); }, Kind::Changed, 3},
        {"ByteAdded", [](std::string c) { return c + '\0'; }, Kind::Changed, 3},
        {"ChunkAddedAfterTheLast", [&](std::string c) { return c + c.substr(chunkAt(1), sealed); }, Kind::Changed, 3},
        {"SecondChunkChanged", [&](std::string c) { return flipped(std::move(c), chunkAt(1) + 5); }, Kind::Changed, 1},
        {"TagOfTheLastChunkChanged", [&](std::string c) { return flipped(std::move(c), content.size() - 1); }, Kind::Changed, 3},
        {"FirstTwoChunksSwapped",
         [&](std::string c) {
             std::swap_ranges(c.begin() + chunkAt(0), c.begin() + chunkAt(1), c.begin() + chunkAt(1));
             return c;
         },
         Kind::WrongKeyOrChanged, 0},
        {"SecondAndThirdChunksSwapped",
         [&](std::string c) {
             std::swap_ranges(c.begin() + chunkAt(1), c.begin() + chunkAt(2), c.begin() + chunkAt(2));
             return c;
         },
         Kind::Changed, 1},
        {"ThirdChunkLeftOut",
         [&](std::string c) { return c.erase(chunkAt(2), sealed); }, Kind::Changed, 2},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        const Opened opened = open(test.change(content));
        EXPECT_EQ(opened.failure, test.kind);
        EXPECT_TRUE(opened.text == text.substr(0, test.textGivenOut * kChunk));
    }
}

// Layouts that only someone with the key makes: every chunk but the last
// is MESSAGE, the last FINAL and empty only for an empty text; what opens
// before the fault is given out, the faulty chunk never.
TEST_F(StrongContent, ChunkLayoutsTheWriterNeverMakesAreChanges)
{
    constexpr unsigned char kMessage = crypto_secretstream_xchacha20poly1305_TAG_MESSAGE;
    constexpr unsigned char kPush = crypto_secretstream_xchacha20poly1305_TAG_PUSH;
    constexpr unsigned char kRekey = crypto_secretstream_xchacha20poly1305_TAG_REKEY;
    constexpr unsigned char kFinal = crypto_secretstream_xchacha20poly1305_TAG_FINAL;
    std::mt19937 random(41);
    const std::string full = testsupport::randomBytes(random, kChunk);
    const std::string fullAgain = testsupport::randomBytes(random, kChunk);
    const std::string tail = "Встречаемся в полдень.";
    struct Case {
        const char *name;
        std::string content;
        std::optional<Kind> failure;
        std::string givenOut;
    };
    const std::vector<Case> cases = {
        // As the writer lays them out: the forging itself is sound.
        {"MessageThenFinal", forged({{full, kMessage}, {tail, kFinal}}), std::nullopt, full + tail},
        {"EmptyTextsOneEmptyFinal", forged({{"", kFinal}}), std::nullopt, ""},
        {"PushBeforeTheLast", forged({{full, kPush}, {tail, kFinal}}), Kind::Changed, ""},
        {"RekeyBeforeTheLast", forged({{full, kRekey}, {tail, kFinal}}), Kind::Changed, ""},
        {"PushLast", forged({{full, kMessage}, {tail, kPush}}), Kind::Changed, full},
        {"RekeyLast", forged({{tail, kRekey}}), Kind::Changed, ""},
        {"FinalBeforeTheLast", forged({{full, kFinal}, {tail, kFinal}}), Kind::Changed, ""},
        {"EmptyFinalAfterAFullChunk", forged({{full, kMessage}, {"", kFinal}}), Kind::Changed, full},
        {"ShortMessageLast", forged({{full, kMessage}, {tail, kMessage}}), Kind::Changed, full},
        {"AByteAfterAFullChunk", forged({{full, kMessage}}) + 'x', Kind::Changed, full},
        {"SixteenBytesAfterAFullChunk", forged({{full, kMessage}}) + std::string(16, 'x'), Kind::Changed, full},
        {"AByteAfterAFullFinalChunk", forged({{full, kFinal}}) + 'x', Kind::Changed, ""},
        // A cut at a chunk's end, which is no forgery.
        {"FullMessageLast", forged({{full, kMessage}, {fullAgain, kMessage}}), Kind::CutOff, full},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        for (const std::size_t piece : {std::size_t(1000), 3 * kChunk}) {
            const Opened opened = open(test.content, piece);
            EXPECT_EQ(opened.failure, test.failure);
            EXPECT_TRUE(opened.text == test.givenOut) << opened.text.size() << " bytes given out";
        }
    }
}

TEST_F(StrongContent, AnotherKeyWordIsRefusedAtTheFirstChunk)
{
    const std::string content = seal("Встречаемся в полдень.");
    for (const std::string other : {"ключ надёжного письмa", "ключ надёжного письм", ""}) {
        strong::StrongReader reader(other, header_);
        std::string text;
        reader.read(content.data(), content.size(), text);
        try {
            reader.finish(text);
            ADD_FAILURE() << "opened with " << other;
        } catch (const StrongFailure &failure) {
            EXPECT_EQ(failure.kind(), Kind::WrongKeyOrChanged);
        }
        EXPECT_TRUE(text.empty());
    }
}

// A derivation asked for above the ceiling is refused as such: one tried
// would fail for want of memory, or take it.
TEST(StrongCost, CostsOutsideTheBoundsAreRefusedBeforeAnyDerivation)
{
    struct Case {
        strong::Cost cost;
        Kind kind;
    };
    const Case cases[] = {
        {{strong::kCeilingCost.memoryKiB + 1, strong::kDefaultCost.passes}, Kind::CostAboveCeiling},
        {{0xFFFFFFFF, 0xFFFFFFFF}, Kind::CostAboveCeiling},
        {{strong::kDefaultCost.memoryKiB, strong::kCeilingCost.passes + 1}, Kind::CostAboveCeiling},
        {{strong::kMinimumCost.memoryKiB - 1, strong::kDefaultCost.passes}, Kind::CostBelowMinimum},
        {{strong::kDefaultCost.memoryKiB, strong::kMinimumCost.passes - 1}, Kind::CostBelowMinimum},
        {{0, 0}, Kind::CostBelowMinimum},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(strong::costText(test.cost));
        strong::StrongHeader header = strong::newHeader(test.cost);
        try {
            strong::DerivedKey key("ключ", header);
            ADD_FAILURE() << "derived";
        } catch (const StrongFailure &failure) {
            EXPECT_EQ(failure.kind(), test.kind);
        }
        try {
            strong::readBinaryHeader(strong::binaryHeader(header));
            ADD_FAILURE() << "read";
        } catch (const StrongFailure &failure) {
            EXPECT_EQ(failure.kind(), test.kind);
        }
    }
    EXPECT_EQ(strong::checkCost(strong::kDefaultCost), strong::CostCheck::Fine);
    EXPECT_EQ(strong::checkCost(strong::kMinimumCost), strong::CostCheck::Fine);
    EXPECT_EQ(strong::checkCost(strong::kCeilingCost), strong::CostCheck::Fine);
}

TEST(StrongHeaderLines, OnlyTheWrittenFormIsRead)
{
    const strong::Salt salt = {0x00, 0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF, 0xFE, 0xDC, 0xBA, 0x98, 0x76, 0x54, 0x32};
    const std::string saltText = "00012345 6789ABCDEFFEDCBA98765432";
    const std::string goodSalt = "000123456789ABCDEFFEDCBA98765432";
    EXPECT_EQ(strong::saltText(salt), goodSalt);
    const strong::StrongHeader read = strong::headerFromLetterLines(strong::kMethodName, "m=65536, t=3", goodSalt);
    EXPECT_EQ(read.cost, (strong::Cost{65536, 3}));
    EXPECT_EQ(read.salt, salt);
    EXPECT_EQ(strong::costText(read.cost), "m=65536, t=3");

    struct Case {
        const char *method;
        const char *cost;
        std::string salt;
        Kind kind;
    };
    const std::string method(strong::kMethodName);
    const Case cases[] = {
        {"argon2id-xchacha20poly1305-2", "m=65536, t=3", goodSalt, Kind::UnknownMethod},
        {"ARGON2ID-XCHACHA20POLY1305", "m=65536, t=3", goodSalt, Kind::UnknownMethod},
        {method.c_str(), "m=065536, t=3", goodSalt, Kind::BadHeader},
        {method.c_str(), "m=65536,t=3", goodSalt, Kind::BadHeader},
        {method.c_str(), "t=3, m=65536", goodSalt, Kind::BadHeader},
        {method.c_str(), "m=65536, t=3, p=1", goodSalt, Kind::BadHeader},
        {method.c_str(), "m=-65536, t=3", goodSalt, Kind::BadHeader},
        {method.c_str(), "m=99999999999, t=3", goodSalt, Kind::BadHeader},
        {method.c_str(), "m=4194304, t=3", goodSalt, Kind::CostAboveCeiling},
        {method.c_str(), "m=65536, t=1", goodSalt, Kind::CostBelowMinimum},
        {method.c_str(), "m=65536, t=3", saltText, Kind::BadHeader},
        {method.c_str(), "m=65536, t=3", goodSalt.substr(1), Kind::BadHeader},
        {method.c_str(), "m=65536, t=3", "000123456789abcdeffedcba98765432", Kind::BadHeader},
        // The method is judged first: another one's cost means nothing here.
        {"scrypt", "m=4194304, t=3", "", Kind::UnknownMethod},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(testing::Message() << test.method << " | " << test.cost << " | " << test.salt);
        try {
            strong::headerFromLetterLines(test.method, test.cost, test.salt);
            ADD_FAILURE() << "read";
        } catch (const StrongFailure &failure) {
            EXPECT_EQ(failure.kind(), test.kind);
        }
    }
}

TEST(StrongBinaryHeader, RoundTripsAndHasItsFixedLayout)
{
    strong::StrongHeader header;
    header.cost = {0x00010000, 3};
    for (std::size_t i = 0; i < header.salt.size(); ++i)
        header.salt[i] = static_cast<unsigned char>(0xA0 + i);
    const std::string bytes = strong::binaryHeader(header);
    const std::string expected = std::string("KLOVERIN\x02\x01", 10) + std::string("\x00\x00\x01\x00\x03\x00\x00\x00", 8)
        + "\xA0\xA1\xA2\xA3\xA4\xA5\xA6\xA7\xA8\xA9\xAA\xAB\xAC\xAD\xAE\xAF";
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(bytes.size(), strong::kBinaryHeaderSize);
    EXPECT_EQ(strong::readBinaryHeader(bytes), header);
    EXPECT_TRUE(strong::startsStrongFile(bytes));
    EXPECT_FALSE(strong::startsStrongFile("KLOVERI"));
    // A text that begins with the word is no strong file; a later version is one.
    for (const std::string_view text : {"KLOVERIN", "KLOVERIN shifruet", "KLOVERIN\tv1", "KLOVERIN\r\n", "KLOVERIN\n"})
        EXPECT_FALSE(strong::startsStrongFile(text)) << text;
    EXPECT_TRUE(strong::startsStrongFile(std::string("KLOVERIN\x03\x01", 10)));
    try {
        strong::readBinaryHeader(bytes.substr(0, bytes.size() - 1));
        ADD_FAILURE() << "read a cut header";
    } catch (const StrongFailure &failure) {
        EXPECT_EQ(failure.kind(), Kind::CutOff);
    }
}

} // namespace
