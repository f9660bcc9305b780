// What the channels a letter travels through do to it. What they are known
// to do (line breaks, wrapping, blanks, quoting, text around the letter)
// must leave the exact bytes; any other change must be reported as the
// damage it is, never read as other bytes.

#include "letter/Letter.h"
#include "letter/MarkSearch.h"
#include "support/CaseName.h"
#include "support/WrittenBeginLine.h"
#include "support/LetterPieces.h"
#include "support/LetterTransit.h"
#include "support/RandomCodes.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

using letter::LetterFailure;
using Kind = letter::LetterFailure::Kind;

// 500 random codes: 9 lines of Base64, the last one short.
const std::string &cipherBytes()
{
    static const std::string bytes = [] {
        std::mt19937 random(500);
        return testsupport::randomCodes(random, 500);
    }();
    return bytes;
}

// The letter as lines without their line ends.
std::vector<std::string> letterLines()
{
    return testsupport::linesOf(letter::writeLetter(cipherBytes(), letter::LineEnd::Lf));
}

using testsupport::PrintTo;
using testsupport::eachLine;
using testsupport::joined;
using testsupport::rewrapped;

struct Transit {
    std::string name;
    std::function<std::string()> text;
};

std::vector<Transit> harmlessTransits()
{
    const auto lines = letterLines();
    return {
        {"AsWritten", [=] { return joined(lines); }},
        {"CrLf", [=] { return joined(lines, "\r\n"); }},
        {"Cr", [=] { return joined(lines, "\r"); }},
        {"MixedLineBreaks", [=] {
             std::string text;
             const char *ends[] = {"\r\n", "\n", "\r"};
             for (std::size_t i = 0; i < lines.size(); ++i)
                 text += lines[i] + ends[i % 3];
             return text;
         }},
        {"EmptyLinesBetweenLines", [=] { return joined(lines, "\r\n\r\n"); }},
        {"NoLineBreakAfterTheEndLine", [=] {
             std::string text = joined(lines);
             text.pop_back();
             return text;
         }},
        {"RewrappedAt40", [=] { return joined(rewrapped(lines, 40)); }},
        {"RewrappedAt100", [=] { return joined(rewrapped(lines, 100)); }},
        {"RewrappedAt1", [=] { return joined(rewrapped(lines, 1)); }},
        {"RewrappedAt7WithCrLf", [=] { return joined(rewrapped(lines, 7), "\r\n"); }},
        {"AllBase64OnOneLine", [=] { return joined(rewrapped(lines, 1 << 20)); }},
        {"TrailingSpacesAndTabs", [=] { return joined(eachLine(lines, [](auto &l) { return l + "  \t "; })); }},
        {"LeadingSpacesAndTabs", [=] { return joined(eachLine(lines, [](auto &l) { return "\t  " + l; })); }},
        {"Quoted", [=] { return joined(eachLine(lines, [](auto &l) { return "> " + l; })); }},
        {"QuotedTwice", [=] { return joined(eachLine(lines, [](auto &l) { return "> > " + l; })); }},
        {"QuotedTwiceWithoutSpaces", [=] { return joined(eachLine(lines, [](auto &l) { return ">>" + l; })); }},
        {"TextBeforeAndAfter", [=] {
             return "Hello!\r\nHere is the letter:\r\n\r\n" + joined(lines, "\r\n")
                 + "\r\n-- \r\nIvan\r\n-----BEGIN KLOVERIN LETTER-----\r\nnot read\r\n";
         }},
        {"BeginLineInsideAGreetingIsNotABlock", [=] {
             return "See the -----BEGIN KLOVERIN LETTER----- below\n" + joined(lines);
         }},
        {"AllAtOnce", [=] {
             auto changed = eachLine(rewrapped(lines, 64), [](auto &l) { return "> \t" + l + " "; });
             return "Re: letter\r\n" + joined(changed, "\r\n") + "> \r\n> Regards\r\n";
         }},
    };
}

class HarmlessTransit : public testing::TestWithParam<Transit> {};

TEST_P(HarmlessTransit, LeavesTheExactBytes)
{
    const std::string text = GetParam().text();
    EXPECT_TRUE(testsupport::holdsWrittenBeginLine(text));
    try {
        EXPECT_EQ(letter::readLetter(text), cipherBytes());
        EXPECT_EQ(testsupport::readLetterInPieces(text, std::vector<std::size_t>(text.size(), 1)), cipherBytes());
    } catch (const LetterFailure &damage) {
        FAIL() << "damage: " << damage.what() << " in line " << damage.line() << ", column " << damage.column();
    }
}

INSTANTIATE_TEST_SUITE_P(Letter, HarmlessTransit, testing::ValuesIn(harmlessTransits()), testsupport::CaseName{});

struct Damage {
    std::string name;
    std::function<std::string()> text;
    Kind kind;
    std::uint64_t line;
    std::uint64_t column = 0;
};

// Lines count from 1: the begin line, the version, Base64 in lines 3 to 11,
// the checksum in 12, the end line in 13.
std::vector<Damage> damages()
{
    const auto lines = letterLines();
    const auto changed = [lines](std::size_t line, std::size_t column, const std::string &replacement) {
        return [=] {
            auto copy = lines;
            copy[line - 1].replace(column - 1, 1, replacement);
            return joined(copy);
        };
    };
    const auto without = [lines](std::size_t line) {
        return [=] {
            auto copy = lines;
            copy.erase(copy.begin() + static_cast<std::ptrdiff_t>(line - 1));
            return joined(copy);
        };
    };
    const char other = lines[4][9] == 'A' ? 'B' : 'A';
    return {
        {"ChangedBase64Character", changed(5, 10, std::string(1, other)), Kind::ChecksumMismatch, 12},
        {"CharacterOutsideBase64", changed(5, 10, "*"), Kind::BadCharacter, 5, 10},
        {"CharacterOutsideBase64WithCrLf", [lines] {
             auto copy = lines;
             copy[4][9] = '*';
             return joined(copy, "\r\n");
         }, Kind::BadCharacter, 5, 10},
        {"ControlCodeInALine", changed(7, 1, "\x01"), Kind::BadCharacter, 7, 1},
        {"SpaceInsideALine", changed(6, 20, " "), Kind::BadCharacter, 6, 20},
        {"LostCharacter", changed(4, 30, ""), Kind::BrokenBase64, 12},
        // the padding then falls where a group starts
        {"ExtraCharacter", changed(4, 30, "QQ"), Kind::BrokenBase64, 11},
        {"LostLine", without(6), Kind::ChecksumMismatch, 11},
        {"LostVersionLine", without(2), Kind::NoVersionLine, 2},
        {"UnknownVersion", changed(2, 10, "2"), Kind::UnknownVersion, 2},
        {"LostChecksumLine", without(12), Kind::NoChecksumLine, 12},
        {"ChangedChecksum", changed(12, 15, lines[11][14] == '0' ? "1" : "0"), Kind::ChecksumMismatch, 12},
        {"ShortChecksum", changed(12, 18, ""), Kind::BadChecksumLine, 12},
        {"LowerCaseChecksum", [lines] {
             auto copy = lines;
             copy[11] = "Checksum: " + std::string(8, 'a');
             return joined(copy);
         }, Kind::BadChecksumLine, 12},
        {"ChangedEndLine", changed(13, 12, "X"), Kind::NoEndLine, 13},
        {"CutOffInTheBase64", [lines] { return joined(lines).substr(0, 300); }, Kind::NoEndLine, 6},
        {"CutOffAfterTheChecksum", [lines] {
             auto copy = lines;
             copy.pop_back();
             return joined(copy);
         }, Kind::NoEndLine, 13},
        {"PaddingInTheMiddle", changed(3, 4, "="), Kind::BrokenBase64, 3},
        {"CharactersAfterThePadding", [lines] {
             auto copy = lines;
             copy.insert(copy.end() - 2, "AAAA");
             return joined(copy);
         }, Kind::BrokenBase64, 12},
        // "f" is "Zg==": the bits no byte takes must be 0
        {"UnusedBitsSet", [] {
             return std::string("-----BEGIN KLOVERIN LETTER-----\nVersion: 1\nZh==\n"
                                "Checksum: 76D32BE0\n-----END KLOVERIN LETTER-----\n");
         }, Kind::BrokenBase64, 3},
        {"NoLetterAtAll", [] { return std::string("Hello!\r\nNothing here.\r\n"); }, Kind::NoBeginLine, 0},
    };
}

class DamageInTransit : public testing::TestWithParam<Damage> {};

TEST_P(DamageInTransit, IsReportedAsWhatItIs)
{
    const Damage &expected = GetParam();
    const std::string text = expected.text();
    for (const std::size_t piece : {text.size(), std::size_t{1}}) {
        try {
            const std::string bytes =
                testsupport::readLetterInPieces(text, std::vector<std::size_t>(text.size() / piece, piece));
            ADD_FAILURE() << "read " << bytes.size() << " bytes from a damaged letter";
        } catch (const LetterFailure &damage) {
            EXPECT_EQ(damage.kind(), expected.kind) << damage.what();
            EXPECT_EQ(damage.line(), expected.line);
            EXPECT_EQ(damage.column(), expected.column);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Letter, DamageInTransit, testing::ValuesIn(damages()), testsupport::CaseName{});

TEST(LetterSearch, FindsTheBeginLineByTheReadersRules)
{
    const std::string begin = "-----BEGIN KLOVERIN LETTER-----";
    const std::vector<std::pair<std::string, bool>> texts = {
        {begin, true},
        {"Hi\r\n" + begin + "\r\n", true},
        {"Hi\r" + begin + "\r", true},
        {" \t> >" + begin + "\t \n", true},
        {"Hi " + begin + "\n", false},
        {begin + " x\n", false},
        {"-" + begin + "\n", false},
        {"-----BEGIN KLOVERIN LETTER----\n", false},
        {"-----begin kloverin letter-----\n", false},
        {"x " + begin + "\n" + begin + "\n", true},
        {"", false},
    };
    for (const auto &[text, holds] : texts) {
        EXPECT_EQ(testsupport::holdsWrittenBeginLine(text), holds) << text;
        // every begin line carries the mark
        EXPECT_TRUE(!holds || letter::startShowsLetter(text)) << text;
        // the reader agrees: with a begin line it reads on to the version
        try {
            letter::readLetter(text);
            ADD_FAILURE() << "a letter without its lines was read: " << text;
        } catch (const LetterFailure &damage) {
            EXPECT_EQ(damage.kind() != Kind::NoBeginLine, holds) << text;
        }
    }
}

} // namespace

namespace {

// A letter whose begin line was damaged is still known by its mark, so that
// it is reported as damaged instead of decrypted raw.
TEST(LetterSearch, TheMarkOfTheBeginAndEndLinesTellsALetter)
{
    const std::string letterText = letter::writeLetter("abc", letter::LineEnd::Lf);
    std::string damagedBegin = letterText;
    damagedBegin.replace(damagedBegin.find("BEGIN"), 5, "BEGlN");
    const std::vector<std::pair<std::string, bool>> texts = {
        {letterText, true},
        {damagedBegin, true},
        {letterText.substr(letterText.find("Version")), true},
        {"-----BEGIN KLOVERIN LETTER----\n", true},
        {"Hello!\r\nNothing here.\r\n", false},
        // a run of blanks between the words is what HTML mail makes of one
        {"KLOVERIN  LETTER", true},
        {"KLOVERIN, LETTERS", false},
        {"", false},
    };
    for (const auto &[text, marked] : texts) {
        EXPECT_EQ(letter::startShowsLetter(text), marked) << text;
        EXPECT_FALSE(testsupport::holdsWrittenBeginLine(text) && !marked) << text;
    }
}

// A text in memory (the window's) is read by the rule a stream is: a letter
// whose mark lies wholly within the first 64 KiB is read, one further on is
// refused rather than taken for raw cipher text, and a text without the
// mark is the cipher text itself.
TEST(LetterSearch, ALetterIsLookedForInTheFirst64KiBOfATextInMemory)
{
    const std::string bytes = "cipher bytes";
    const std::string letterText = letter::writeLetter(bytes, letter::LineEnd::CrLf);
    const std::size_t markEnd = letterText.find(letter::kLetterMark) + letter::kLetterMark.size();
    const std::string atTheEdge = std::string(letter::kLetterSearch - markEnd - 1, 'x') + "\n" + letterText;
    EXPECT_EQ(letter::cipherBytesOf(atTheEdge), bytes);
    try {
        letter::cipherBytesOf("x" + atTheEdge);
        ADD_FAILURE() << "a letter one byte further on was read";
    } catch (const LetterFailure &failure) {
        EXPECT_EQ(failure.kind(), Kind::LetterTooFar);
        EXPECT_EQ(failure.column(), letter::kLetterSearch - letter::kLetterMark.size() + 1);
    }
    const std::string raw(3 * letter::kLetterSearch, 'x');
    EXPECT_EQ(letter::cipherBytesOf(raw), raw);
}

// A stream is searched for the mark piece by piece: found at its offset
// wherever the cuts fall, pieces shorter than the mark included, and not
// found in a text that only holds its halves apart.
TEST(LetterSearch, TheMarkIsFoundWhereverThePiecesAreCut)
{
    const std::string text = std::string(40, 'x') + std::string(letter::kLetterMark) + "yy";
    for (const std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{7}, std::size_t{14}, std::size_t{15},
                                    std::size_t{41}, text.size()}) {
        letter::MarkSearch search;
        std::optional<std::uint64_t> found;
        for (std::size_t at = 0; at < text.size() && !found; at += piece)
            found = search.find(std::string_view(text).substr(at, piece));
        EXPECT_EQ(found, std::optional<std::uint64_t>(40)) << "pieces of " << piece;
    }
    letter::MarkSearch apart;
    EXPECT_FALSE(apart.find("KLOVERIN"));
    EXPECT_FALSE(apart.find("x LETTER"));
}

} // namespace
