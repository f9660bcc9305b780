// Cipher bytes through the letter form and back: every code, random texts
// of many sizes, and the streaming writer and reader cut at every place,
// which must give what the whole text in one call gives.

#include "letter/Letter.h"
#include "support/EveryCode.h"
#include "support/LetterPieces.h"
#include "support/RandomCodes.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using letter::LineEnd;
using testsupport::readLetterInPieces;
using testsupport::writeLetterInPieces;

constexpr LineEnd kLineEnds[] = {LineEnd::Lf, LineEnd::CrLf};

TEST(LetterRoundTrip, EveryCodeComesBack)
{
    const std::string codes = testsupport::everyCode();
    for (const LineEnd lineEnd : kLineEnds) {
        EXPECT_EQ(letter::readLetter(letter::writeLetter(codes, lineEnd)), codes);
        // each code alone, where padding decides most
        for (const char code : codes)
            ASSERT_EQ(letter::readLetter(letter::writeLetter(std::string(1, code), lineEnd)), std::string(1, code));
    }
}

TEST(LetterRoundTrip, RandomTextsOfManySizesComeBack)
{
    std::mt19937 random(1919);
    std::vector<std::size_t> sizes;
    for (std::size_t size = 0; size <= 200; ++size)
        sizes.push_back(size);
    for (const std::size_t size : {1000, 4095, 4096, 65536, 1000003})
        sizes.push_back(size);
    for (const std::size_t size : sizes) {
        const std::string bytes = testsupport::randomBytes(random, size);
        for (const LineEnd lineEnd : kLineEnds)
            ASSERT_EQ(letter::readLetter(letter::writeLetter(bytes, lineEnd)), bytes) << size << " bytes";
    }
}

// Two pieces cut at every place, and pieces of one byte or character: every
// boundary between groups, lines, a CR and its LF, and the words of the
// lines falls between two calls somewhere.
TEST(LetterRoundTrip, WriterCutAnywhereWritesTheWholeTextsLetter)
{
    std::mt19937 random(57);
    const std::string bytes = testsupport::randomCodes(random, 300);
    for (const LineEnd lineEnd : kLineEnds) {
        const std::string whole = letter::writeLetter(bytes, lineEnd);
        for (std::size_t cut = 0; cut <= bytes.size(); ++cut)
            ASSERT_EQ(writeLetterInPieces(bytes, lineEnd, {cut}), whole) << "cut at " << cut;
        EXPECT_EQ(writeLetterInPieces(bytes, lineEnd, std::vector<std::size_t>(bytes.size(), 1)), whole);
    }
}

TEST(LetterRoundTrip, ReaderCutAnywhereReadsTheWholeTextsBytes)
{
    std::mt19937 random(75);
    const std::string bytes = testsupport::randomCodes(random, 300);
    for (const LineEnd lineEnd : kLineEnds) {
        // quoted, with blanks and text around it: every state of the reader
        std::string text = "Hello,\r\n\r\n";
        const std::string written = letter::writeLetter(bytes, lineEnd);
        for (std::size_t start = 0; start < written.size();) {
            const std::size_t end = written.find('\n', start) + 1;
            text += "> \t" + written.substr(start, end - start - letter::lineEndText(lineEnd).size()) + " \t"
                + std::string(letter::lineEndText(lineEnd));
            start = end;
        }
        text += "-- \nSignature";
        ASSERT_EQ(letter::readLetter(text), bytes);
        for (std::size_t cut = 0; cut <= text.size(); ++cut)
            ASSERT_EQ(readLetterInPieces(text, {cut}), bytes) << "cut at " << cut;
        EXPECT_EQ(readLetterInPieces(text, std::vector<std::size_t>(text.size(), 1)), bytes);
    }
}

TEST(LetterRoundTrip, RandomPiecesOfALargeText)
{
    std::mt19937 random(2024);
    const std::string bytes = testsupport::randomBytes(random, 3 << 20);
    const std::string whole = letter::writeLetter(bytes, LineEnd::CrLf);
    for (int trial = 0; trial < 3; ++trial) {
        std::vector<std::size_t> sizes;
        for (std::size_t total = 0; total < bytes.size(); total += sizes.back())
            sizes.push_back(std::uniform_int_distribution<std::size_t>(0, 200000)(random));
        EXPECT_EQ(writeLetterInPieces(bytes, LineEnd::CrLf, sizes), whole);
        EXPECT_EQ(readLetterInPieces(whole, sizes), bytes);
    }
}

} // namespace
