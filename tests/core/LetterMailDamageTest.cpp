// Letters as mail programs, word processors and messengers really return
// them. Each must either give its exact bytes or be refused with the likely
// cause and its place; none may be taken for raw cipher text, which
// letter::cipherBytesOf would hand back as it is.

#include "letter/FailureMessage.h"
#include "letter/Letter.h"
#include "support/CaseName.h"
#include "support/LetterPieces.h"
#include "support/LetterTransit.h"
#include "support/RandomCodes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

using letter::LetterFailure;
using testsupport::PrintTo;
using Kind = LetterFailure::Kind;
using Cause = LetterFailure::Cause;

// docs/letter-format.md's first example: "Привет" with the key word "ключ".
const std::string kBytes = "\xBA\xDC\xE7\xDA\xD0\xDE";
const std::string kLetter = "-----BEGIN KLOVERIN LETTER-----\n"
                            "Version: 1\n"
                            "utzn2tDe\n"
                            "Checksum: 6D73F043\n"
                            "-----END KLOVERIN LETTER-----\n";

// What channels put in place of ASCII characters.
const std::string kNoBreakSpace = "\xC2\xA0";
const std::string kNoBreakSpace1251 = "\xA0";
const std::string kEnDash = "\xE2\x80\x93";
const std::string kEmDash = "\xE2\x80\x94";
const std::string kMinusSign = "\xE2\x88\x92";
const std::string kEnDash1251 = "\x96";
const std::string kEmDash1251 = "\x97";
const std::string kCyrillicO = "\xD0\x9E";  // «О»
const std::string kCyrillicE = "\xD0\xB5";  // «е»
const std::string kCyrillicO1251 = "\xCE";

std::string replacedAll(std::string text, const std::string &from, const std::string &to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::string replacedFirst(std::string text, const std::string &from, const std::string &to)
{
    text.replace(text.find(from), from.size(), to);
    return text;
}

// A text of ASCII characters in UTF-16, with or without its byte-order mark.
std::string utf16(const std::string &ascii, bool littleEndian, bool mark)
{
    std::string text = mark ? (littleEndian ? "\xFF\xFE" : "\xFE\xFF") : "";
    for (const char c : ascii) {
        text += littleEndian ? std::string{c, '\0'} : std::string{'\0', c};
    }
    return text;
}

// 500 random codes: a letter of nine Base64 lines, in which line breaks
// that became blanks fall between groups, as a writer puts them.
const std::string &longBytes()
{
    static const std::string bytes = [] {
        std::mt19937 random(29);
        return testsupport::randomCodes(random, 500);
    }();
    return bytes;
}

std::string longLetter(const std::string &lineEnd)
{
    return testsupport::joined(testsupport::linesOf(letter::writeLetter(longBytes(), letter::LineEnd::Lf)), lineEnd);
}

struct MailCase {
    std::string name;
    std::string text;
    const std::string *bytes = &kBytes; // what a whole letter gives
    // Where it is refused: what, why, where.
    std::optional<Kind> kind = std::nullopt;
    Cause cause = Cause::Unknown;
    std::uint64_t line = 0;
    std::uint64_t column = 0;
};

MailCase read(std::string name, std::string text, const std::string *bytes = &kBytes)
{
    return {std::move(name), std::move(text), bytes};
}

MailCase refused(std::string name, std::string text, Kind kind, Cause cause, std::uint64_t line,
                 std::uint64_t column = 0)
{
    return {std::move(name), std::move(text), &kBytes, kind, cause, line, column};
}

std::vector<MailCase> mailCases()
{
    const std::string begin = "-----BEGIN KLOVERIN LETTER-----";
    const std::string end = "-----END KLOVERIN LETTER-----";
    const std::string inner = kLetter.substr(kLetter.find("Version"), kLetter.find(end) - kLetter.find("Version"));
    return {
        read("NoBreakSpaceInTheBeginAndEndLines", replacedAll(kLetter, "N L", "N" + kNoBreakSpace + "L")),
        read("NoBreakSpaceOfWindows1251", replacedAll(kLetter, "N L", "N" + kNoBreakSpace1251 + "L")),
        read("TwoSpacesAndATab", replacedAll(replacedAll(kLetter, "N L", "N  L"), "N K", "N\tK")),
        read("BeginAndEndLinesWrappedAtTheirLastBlank", replacedAll(kLetter, "N L", "N\r\nL")),
        read("BeginAndEndLinesWrappedAtTheirFirstBlank", replacedAll(kLetter, "N K", "N\nK")),
        read("WrappedAndQuoted", replacedAll(replacedAll(kLetter, "\n", "\n> "), "N L", "N\n> L")),
        read("EnDashes", replacedAll(kLetter, "-", kEnDash)),
        read("EmDashes", replacedAll(kLetter, "-", kEmDash)),
        read("MinusSigns", replacedAll(kLetter, "-", kMinusSign)),
        read("DashesOfWindows1251", replacedAll(replacedAll(kLetter, "-----B", kEnDash1251 + "----B"), "R-----",
                                                std::string("R").append(5, kEmDash1251[0]))),
        read("IndentedWithNoBreakSpaces", replacedAll(kLetter, "\n", "\n" + kNoBreakSpace + kNoBreakSpace)),
        read("LineBreaksMadeBlanks", replacedAll(kLetter, "\n", " ")),
        read("LineBreaksMadeRunsOfBlanks", replacedAll(kLetter, "\n", kNoBreakSpace + " \t")),
        read("LongLetterOnOneLine", longLetter(" "), &longBytes()),
        read("LongLetterOnOneLineAfterAGreeting", "Hello!\n" + longLetter("  "), &longBytes()),
        read("BlanksBetweenBase64Groups", replacedFirst(kLetter, "utzn2tDe", "utzn 2tDe")),
        read("Utf8WithByteOrderMark", "\xEF\xBB\xBF" + kLetter),
        // a Windows-1251 letter that starts a UTF-8 sequence, then a line break
        read("Windows1251GreetingBefore", "\xCF\xF0\xE8\xE2\xE5\xF2\n" + kLetter),
        read("Utf16LittleEndianWithMark", utf16(replacedAll(kLetter, "\n", "\r\n"), true, true)),
        read("Utf16BigEndianWithMark", utf16(kLetter, false, true)),
        read("Utf16LittleEndianWithoutMark", utf16(kLetter, true, false)),
        read("Utf16BigEndianWithoutMark", utf16(kLetter, false, false)),
        refused("CyrillicOInTheBeginLine", replacedFirst(kLetter, "KLO", "KL" + kCyrillicO), Kind::NoBeginLine,
                Cause::CharacterChanged, 1, 14),
        refused("CyrillicOInBothLines", replacedAll(kLetter, "KLO", "KL" + kCyrillicO), Kind::NoBeginLine,
                Cause::CharacterChanged, 1, 14),
        refused("CyrillicOOfWindows1251InBothLines", replacedAll(kLetter, "KLO", "KL" + kCyrillicO1251),
                Kind::NoBeginLine, Cause::CharacterChanged, 1, 14),
        refused("CyrillicLetterInTheBase64", replacedFirst(kLetter, "tDe", "tD" + kCyrillicE), Kind::BadCharacter,
                Cause::CharacterChanged, 3, 8),
        refused("OnlyTheInnerLinesCopied", "Here it is:\n" + inner, Kind::NoBeginLine, Cause::StartCutOff, 2),
        refused("OnlyTheInnerLinesOnOneLine", replacedAll(inner, "\n", " "), Kind::NoBeginLine,
                Cause::StartCutOff, 1),
        refused("OnlyTheVersionAndBase64", inner.substr(0, inner.find("Checksum")), Kind::NoBeginLine,
                Cause::StartCutOff, 1),
        refused("BeginLineLost", kLetter.substr(kLetter.find('\n') + 1), Kind::NoBeginLine, Cause::StartCutOff, 1),
        refused("OnlyTheBase64AndChecksum", inner.substr(inner.find('\n') + 1), Kind::NoBeginLine, Cause::Unknown,
                0),
        // autocorrection makes "--" one dash: five hyphens become three dashes
        refused("TwoHyphensMadeOneDash", replacedAll(kLetter, "-----", kEnDash + kEnDash + "-"), Kind::NoBeginLine,
                Cause::DashesReplaced, 1, 1),
        refused("LineBreaksLost", replacedAll(kLetter, "\n", ""), Kind::NoBeginLine, Cause::LineBreaksLost, 1, 32),
        refused("LineBreaksLostAfterTheVersion", replacedFirst(kLetter, "1\nutzn", "1utzn"), Kind::UnknownVersion,
                Cause::LineBreaksLost, 2),
        refused("LineBreaksLostBeforeTheEndLine", replacedFirst(kLetter, "43\n-", "43-"), Kind::BadChecksumLine,
                Cause::LineBreaksLost, 4),
        refused("EndLineWithTooFewDashes", kLetter.substr(0, kLetter.find(end)) + "-----END KLOVERIN LETTER" + kEmDash + kEmDash,
                Kind::NoEndLine, Cause::DashesReplaced, 5),
        refused("EndCutOff", kLetter.substr(0, kLetter.find("Checksum")), Kind::NoEndLine, Cause::EndCutOff, 4),
        refused("CharacterChangedOnOneLine", replacedFirst(replacedAll(kLetter, "\n", " "), "utzn", "utzm"),
                Kind::ChecksumMismatch, Cause::CharacterChanged, 1),
        refused("BlankInsideAGroup", replacedFirst(kLetter, "utzn2tDe", "utz n2tDe"), Kind::BadCharacter,
                Cause::Unknown, 3, 4),
        refused("Utf16WithACharacterChanged", utf16(replacedFirst(kLetter, "utzn", "utzm"), true, true),
                Kind::ChecksumMismatch, Cause::CharacterChanged, 4),
    };
}

class MailDamage : public testing::TestWithParam<MailCase> {};

TEST_P(MailDamage, IsReadExactlyOrRefusedWithItsCauseNeverRaw)
{
    const MailCase &c = GetParam();
    EXPECT_TRUE(letter::startShowsLetter(c.text)) << "would be decrypted raw";
    for (const std::size_t piece : {c.text.size(), std::size_t{1}}) {
        try {
            const std::string bytes =
                testsupport::readLetterInPieces(c.text, std::vector<std::size_t>(c.text.size() / piece, piece));
            EXPECT_FALSE(c.kind) << "read " << bytes.size() << " bytes from a damaged letter";
            EXPECT_EQ(bytes, *c.bytes);
        } catch (const LetterFailure &failure) {
            ASSERT_TRUE(c.kind) << failure.what() << " in line " << failure.line() << ", column " << failure.column();
            EXPECT_EQ(failure.kind(), *c.kind) << failure.what();
            EXPECT_EQ(failure.cause(), c.cause);
            EXPECT_EQ(failure.line(), c.line);
            EXPECT_EQ(failure.column(), c.column);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Letter, MailDamage, testing::ValuesIn(mailCases()), testsupport::CaseName{});

// Cut after every character, a letter in UTF-16 or with dashes and
// no-break spaces of several bytes is read alike: a character the cut
// splits is put together again.
TEST(MailDamage, CharactersCutBetweenPiecesAreReadWhole)
{
    const std::vector<std::string> texts = {
        utf16(kLetter, true, true),
        utf16(kLetter, false, false),
        "\xEF\xBB\xBF" + replacedAll(replacedAll(kLetter, "-", kEmDash), "N L", "N" + kNoBreakSpace + "L"),
    };
    for (const std::string &text : texts)
        for (std::size_t cut = 0; cut <= text.size(); ++cut)
            EXPECT_EQ(testsupport::readLetterInPieces(text, {cut}), kBytes) << "cut at " << cut;
}

// Letters damaged at random, as by careless copying: a line lost and two
// characters changed, added or removed, or three of those. The words that
// tell a letter stand in four places (the begin and end lines, the version
// and checksum lines), so such damage always leaves one: the letter gives
// its exact bytes or is refused, and is never decrypted raw.
TEST(MailDamage, RandomDamageIsNeverTakenForRawCipherText)
{
    std::mt19937 random(3000);
    const std::string written = longLetter("\r\n");
    for (int i = 0; i < 3000; ++i) {
        std::vector<std::string> lines = testsupport::linesOf(written);
        const bool loseALine = random() % 2 == 0;
        if (loseALine)
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(random() % lines.size()));
        std::string text = testsupport::joined(lines, "\r\n");
        for (int edit = loseALine ? 2 : 3; edit > 0; --edit) {
            const std::size_t at = random() % text.size();
            const char c = static_cast<char>(random() % 256);
            switch (random() % 3) {
            case 0: text[at] = c; break;
            case 1: text.insert(at, 1, c); break;
            default: text.erase(at, 1); break;
            }
        }
        try {
            EXPECT_EQ(letter::cipherBytesOf(text), longBytes()) << text;
        } catch (const LetterFailure &) {
        }
    }
}

// What the user reads names the cause and the place.
TEST(MailDamage, MessagesNameTheCauseInTheUsersWords)
{
    const std::vector<std::pair<LetterFailure, std::string>> messages = {
        {LetterFailure(Kind::NoBeginLine, 1, 14, Cause::CharacterChanged),
         "письмо повреждено в пути: его первая строка «-----BEGIN KLOVERIN LETTER-----» изменена (строка 1, позиция "
         "14): похоже, символ заменён другим, например русская буква стоит вместо похожей латинской"},
        {LetterFailure(Kind::NoBeginLine, 3, 1, Cause::DashesReplaced),
         "письмо повреждено в пути: его первая строка «-----BEGIN KLOVERIN LETTER-----» изменена (строка 3, позиция "
         "1): похоже, дефисы «-----» заменены тире или слиты, а их должно быть по пять с каждой стороны"},
        {LetterFailure(Kind::NoBeginLine, 1, 32, Cause::LineBreaksLost),
         "письмо повреждено в пути: его первая строка «-----BEGIN KLOVERIN LETTER-----» изменена (строка 1, позиция "
         "32): похоже, переносы строк потерялись и строки письма слились"},
        {LetterFailure(Kind::NoBeginLine, 2, 0, Cause::StartCutOff),
         "письмо повреждено в пути: его первая строка «-----BEGIN KLOVERIN LETTER-----» потеряна (строка 2): похоже, "
         "письмо скопировано не с начала, а с этой строки; скопируйте его целиком, от первой строки до последней"},
        {LetterFailure(Kind::NoBeginLine, 0),
         "письмо повреждено в пути: его первая строка «-----BEGIN KLOVERIN LETTER-----» изменена или потеряна"},
        {LetterFailure(Kind::BadCharacter, 3, 8, Cause::CharacterChanged),
         "письмо повреждено в пути: посторонний символ в строке 3, позиция 8: похоже, символ заменён другим, "
         "например русская буква стоит вместо похожей латинской"},
        {LetterFailure(Kind::UnknownVersion, 2, 0, Cause::LineBreaksLost),
         "письмо повреждено в пути: строка версии искажена (строка 2): похоже, переносы строк потерялись и строки "
         "письма слились"},
        {LetterFailure(Kind::NoEndLine, 5, 0, Cause::DashesReplaced),
         "письмо повреждено в пути: вместо последней строки «-----END KLOVERIN LETTER-----» стоит другая (строка "
         "5): похоже, дефисы «-----» заменены тире или слиты, а их должно быть по пять с каждой стороны"},
        {LetterFailure(Kind::NoEndLine, 4, 0, Cause::EndCutOff),
         "письмо повреждено в пути: оно оборвано до последней строки «-----END KLOVERIN LETTER-----» (строка 4)"},
    };
    for (const auto &[failure, message] : messages)
        EXPECT_EQ(letter::failureMessage(failure), message);
}

// The place a failure names, as the window selects it, is the damaged
// character itself: lines counted as the reader counts them (a CR LF pair
// is one break), characters of several bytes as one.
TEST(MailDamage, FailurePlaceIsTheDamagedCharacter)
{
    struct PlaceCase {
        const char *name;
        std::string text;
        std::string atPlace; // what the text holds from the place on
    };
    const std::string crLf = replacedAll(kLetter, "\n", "\r\n");
    const std::vector<PlaceCase> cases = {
        {"BlankInsideAGroup", replacedFirst(kLetter, "utzn2tDe", "utz n2tDe"), " n2tDe"},
        {"ForeignCharacterAfterCrLfLines", replacedFirst(crLf, "utzn2tDe", "utz*n2tDe"), "*n2tDe"},
        {"LookAlikeAfterANoBreakSpaceOfTwoBytes",
         replacedFirst(kLetter, "BEGIN KLOVERIN", "BEGIN" + kNoBreakSpace + "KL" + kCyrillicO + "VERIN"),
         kCyrillicO + "VERIN"},
        {"LookAlikeInWindows1251AfterRussianText",
         "\xCF\xF0\xE8\xE2\xE5\xF2\r\n" + replacedFirst(crLf, "KLOVERIN", "KL" + kCyrillicO1251 + "VERIN"),
         kCyrillicO1251 + "VERIN"},
        {"LetterTooFar", std::string(70000, 'x') + kLetter, "KLOVERIN LETTER-----"},
    };
    for (const PlaceCase &c : cases) {
        try {
            letter::cipherBytesOf(c.text);
            ADD_FAILURE() << c.name << ": read";
        } catch (const LetterFailure &failure) {
            const std::optional<std::size_t> place = letter::failurePlace(c.text, failure);
            ASSERT_TRUE(place) << c.name << ": line " << failure.line() << ", column " << failure.column();
            EXPECT_EQ(c.text.substr(*place, c.atPlace.size()), c.atPlace) << c.name;
        }
    }
    EXPECT_FALSE(letter::failurePlace(kLetter, LetterFailure(Kind::ChecksumMismatch, 0)));
    EXPECT_FALSE(letter::failurePlace(kLetter, LetterFailure(Kind::NoEndLine, 4)));
    EXPECT_FALSE(letter::failurePlace(kLetter, LetterFailure(Kind::BadCharacter, 9, 1)));
}

// A text that only reads like a letter's lines in a sentence is no letter:
// words after a begin line on its line must be the version line.
TEST(MailDamage, BeginLineInASentenceIsNoLetter)
{
    const std::vector<std::string> texts = {
        "-----BEGIN KLOVERIN LETTER----- is how a letter starts\n",
        "-----BEGIN KLOVERIN\nis how a letter starts\n",
        // the wrapped words go no further than the next line
        "-----BEGIN KLOVERIN\n" + std::string(70, 'x') + "\nLETTER-----\nVersion: 1\n",
    };
    for (const std::string &text : texts) {
        try {
            letter::readLetter(text);
            ADD_FAILURE() << "read " << text;
        } catch (const LetterFailure &failure) {
            EXPECT_EQ(failure.kind(), Kind::NoBeginLine) << text;
        }
    }
}

// Raw cipher text keeps being read raw: the words that tell a letter are
// not in it by chance, and Base64-like runs or a lone "Version" are not
// enough.
TEST(MailDamage, RawCipherTextIsNotTakenForALetter)
{
    std::mt19937 random(1);
    for (int i = 0; i < 200; ++i) {
        const std::string raw = testsupport::randomCodes(random, 2000);
        EXPECT_FALSE(letter::startShowsLetter(raw));
        EXPECT_EQ(letter::cipherBytesOf(raw), raw);
    }
    for (const std::string raw : {"utzn2tDe", "Version 1", "the Version: of it", "Checksum: 6D73", "KLOVERIN"})
        EXPECT_FALSE(letter::startShowsLetter(raw)) << raw;
}

} // namespace
