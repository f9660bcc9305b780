// A strong letter as a whole text: the letter form of version 2 with its
// header lines. A reader for the key-word cipher calls it a newer form, as
// the first version of the program did; a strong reader takes it through
// what mail does to letters and reports a header line lost or changed as
// damage in transit.

#include "letter/FailureMessage.h"
#include "letter/Letter.h"
#include "letter/LetterFailure.h"
#include "letter/LetterReader.h"
#include "strong/CipherTextKind.h"
#include "strong/StrongFailure.h"
#include "strong/StrongLetter.h"
#include "support/CommittedFile.h"
#include "support/LetterTransit.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using letter::LetterFailure;

const std::string kKeyWord = "ключ надёжного письма";
const std::string kText = "\xC2\xF1\xF2\xF0\xE5\xF7\xE0\xE5\xEC\xF1\xFF \xE2 \xEF\xEE\xEB\xE4\xE5\xED\xFC.\r\n";

const std::string &strongLetter()
{
    static const std::string text = strong::writeStrongLetter(kText, kKeyWord, strong::kMinimumCost, letter::LineEnd::CrLf);
    return text;
}

std::optional<LetterFailure::Kind> letterFailureOf(const std::function<void()> &read)
{
    try {
        read();
    } catch (const LetterFailure &failure) {
        return failure.kind();
    }
    return std::nullopt;
}

TEST(StrongLetter, KeyWordReadersCallItANewerForm)
{
    EXPECT_TRUE(letter::startShowsLetter(strongLetter()));
    EXPECT_EQ(letterFailureOf([] { letter::readLetter(strongLetter()); }), LetterFailure::Kind::UnknownVersion);
    EXPECT_EQ(letterFailureOf([] { letter::cipherBytesOf(strongLetter()); }), LetterFailure::Kind::UnknownVersion);
}

TEST(StrongLetter, ComesBackThroughWhatTransitDoes)
{
    const std::vector<std::string> lines = testsupport::linesOf(strongLetter());
    ASSERT_GE(lines.size(), 8u) << strongLetter();
    EXPECT_EQ(lines[1], "Version: 2");
    EXPECT_EQ(lines[2], "Method: argon2id-xchacha20poly1305");
    EXPECT_EQ(lines[3], "Cost: m=65536, t=2");
    EXPECT_TRUE(strong::versionLineSaysStrong(strongLetter()));
    EXPECT_FALSE(strong::versionLineSaysStrong(letter::writeLetter("abc", letter::LineEnd::Lf)));
    for (const testsupport::LetterChange &change : testsupport::harmlessChanges()) {
        SCOPED_TRACE(change.name);
        EXPECT_EQ(strong::readStrongLetter(change.apply(strongLetter()), kKeyWord), kText);
    }
}

// An HTML mail that made every line break a blank: the header lines end
// after the words their values have, the cost line's two among them.
TEST(StrongLetter, ComesBackFromOneLongLine)
{
    const std::string oneLine = testsupport::joined(testsupport::linesOf(strongLetter()), " ");
    EXPECT_TRUE(strong::versionLineSaysStrong(oneLine));
    EXPECT_EQ(strong::readStrongLetter(oneLine, kKeyWord), kText);
}

TEST(StrongLetter, HeaderLinesLostOrChangedAreDamage)
{
    struct Case {
        const char *name;
        std::size_t line;        // the line changed (0: the first)
        std::optional<std::string> replacement; // none: the line is lost
    };
    const Case cases[] = {
        {"MethodLost", 2, std::nullopt},
        {"CostLost", 3, std::nullopt},
        {"SaltLost", 4, std::nullopt},
        {"LinesSwapped", 3, "Salt: 00000000000000000000000000000000"},
        {"NameChanged", 2, "Metod: argon2id-xchacha20poly1305"},
        {"NoSpaceAfterTheColon", 3, "Cost:m=65536, t=2"},
        {"NoValue", 4, "Salt:"},
        {"Overlong", 4, "Salt: " + std::string(80, 'A')},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        std::vector<std::string> lines = testsupport::linesOf(strongLetter());
        if (test.replacement)
            lines[test.line] = *test.replacement;
        else
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(test.line));
        const std::string changed = testsupport::joined(lines);
        EXPECT_EQ(letterFailureOf([&] { strong::readStrongLetter(changed, kKeyWord); }),
                  LetterFailure::Kind::BadHeaderLine);
        EXPECT_TRUE(strong::versionLineSaysStrong(changed));
    }
    // Blanks and quoting around header lines are taken as around any line.
    std::vector<std::string> lines = testsupport::linesOf(strongLetter());
    lines[3] = ">  \t" + lines[3] + " \t";
    lines.insert(lines.begin() + 3, "");
    EXPECT_EQ(strong::readStrongLetter(testsupport::joined(lines), kKeyWord), kText);
}

// A Cyrillic «а» for the Latin a in the method's name, in UTF-8 or in
// Windows-1251: a character changed on the way, told with its place, not a
// method a newer version knows.
TEST(StrongLetter, ACharacterOutsideAsciiInAHeaderLineIsDamage)
{
    for (const std::string &cyrillicA : {std::string("\xD0\xB0"), std::string("\xE0")}) {
        std::vector<std::string> lines = testsupport::linesOf(strongLetter());
        lines[2] = "Method: " + cyrillicA + "rgon2id-xchacha20poly1305";
        try {
            strong::readStrongLetterContent(testsupport::joined(lines));
            ADD_FAILURE() << "read";
        } catch (const LetterFailure &failure) {
            EXPECT_EQ(letter::failureMessage(failure),
                      "письмо повреждено в пути: посторонний символ в строке 3, позиция 9: похоже, символ заменён "
                      "другим, например русская буква стоит вместо похожей латинской");
        }
    }
}

TEST(StrongLetter, ReaderGivesTheHeaderValuesOnceItHasReadThem)
{
    const std::string &text = strongLetter();
    letter::LetterReader reader(letter::LetterReader::Versions::KeyWordAndStrong);
    std::string bytes(text.size() + letter::LetterReader::kExtraRoom, '\0');
    const std::size_t headerEnd = text.find("Salt: ");
    reader.read(text.data(), headerEnd, bytes.data());
    EXPECT_TRUE(reader.strong());
    EXPECT_FALSE(reader.headerRead());
    reader.read(text.data() + headerEnd, text.size() - headerEnd, bytes.data());
    reader.finish();
    ASSERT_TRUE(reader.headerRead());
    EXPECT_EQ(reader.headerValues()[0], "argon2id-xchacha20poly1305");
    EXPECT_EQ(reader.headerValues()[1], "m=65536, t=2");
    EXPECT_EQ(reader.headerValues()[2], testsupport::linesOf(text)[4].substr(6));
}

TEST(StrongLetter, AWrongKeyOrChangedContentIsNotDamage)
{
    try {
        strong::readStrongLetter(strongLetter(), "другой ключ");
        ADD_FAILURE() << "read with another key";
    } catch (const strong::StrongFailure &failure) {
        EXPECT_EQ(failure.kind(), strong::StrongFailure::Kind::WrongKeyOrChanged);
    }
}

std::string fixture(const char *name)
{
    return testsupport::committedFileBytes(std::string(KLOVERIN_STRONG_FIXTURES) + "/" + name);
}

// A strong file opened in the window shows as its strong letter: the
// committed file (with its zeros) reads back to its known text through the
// letter reader, and the letter carries the file's content byte for byte.
TEST(StrongFileAsLetter, CommittedFileReadsAsItsLetter)
{
    const std::string file = fixture("strong-file.klv");
    ASSERT_GT(file.size(), strong::kBinaryHeaderSize);
    ASSERT_NE(file.find('\0'), std::string::npos) << "the fixture should hold a code 0";
    const std::string letterText = strong::letterOfStrongFile(file, letter::LineEnd::CrLf);
    EXPECT_EQ(letterText.find('\0'), std::string::npos);
    EXPECT_TRUE(strong::versionLineSaysStrong(letterText));
    const strong::StrongLetterContent read = strong::readStrongLetterContent(letterText);
    EXPECT_EQ(read.content, file.substr(strong::kBinaryHeaderSize));
    EXPECT_EQ(strong::binaryHeader(read.header), file.substr(0, strong::kBinaryHeaderSize));
    EXPECT_EQ(strong::readStrongLetter(letterText, "ключ надёжного письма"),
              "\xC2\xF1\xF2\xF0\xE5\xF7\xE0\xE5\xEC\xF1\xFF \xE2 \xEF\xEE\xEB\xE4\xE5\xED\xFC \xF3 "
              "\xF1\xF2\xE0\xF0\xEE\xE9 \xEC\xE5\xEB\xFC\xED\xE8\xF6\xFB.\r\n\xCA\xEB\xFE\xF7 \x97 "
              "\xEF\xEE\xE4 \xEA\xE0\xEC\xED\xE5\xEC.\r\n");
}

// A file whose binary header cannot be read is refused as kloverin-cli
// refuses it, with the same failure, rather than made into a letter.
TEST(StrongFileAsLetter, UnreadableHeadersAreRefused)
{
    const std::string file = fixture("strong-file.klv");
    ASSERT_GT(file.size(), strong::kBinaryHeaderSize);
    const auto changedAt = [&file](std::size_t at, char to) {
        std::string changed = file;
        changed[at] = to;
        return changed;
    };
    using Kind = strong::StrongFailure::Kind;
    const std::vector<std::pair<std::string, Kind>> cases = {
        {file.substr(0, strong::kBinaryHeaderSize - 1), Kind::CutOff},
        {"KLOVERIN", Kind::CutOff},
        {changedAt(8, 3), Kind::UnknownVersion},
        {changedAt(8, 1), Kind::NoSuchVersion},
        {file.substr(0, strong::kBinaryHeaderSize), Kind::CutOff},
        {file.substr(0, strong::kBinaryHeaderSize + strong::kStreamHeaderSize + strong::kChunkOverhead - 1),
         Kind::CutOff},
        {changedAt(9, 2), Kind::UnknownMethod},
        {changedAt(13, 1), Kind::CostAboveCeiling},
    };
    for (const auto &[bytes, kind] : cases) {
        SCOPED_TRACE(::testing::PrintToString(static_cast<int>(kind)));
        try {
            strong::letterOfStrongFile(bytes, letter::LineEnd::Lf);
            ADD_FAILURE() << "made a letter";
        } catch (const strong::StrongFailure &failure) {
            EXPECT_EQ(failure.kind(), kind);
        }
    }
}

// A reply's top: an old letter's end line quoted, then 75 KB of quoted
// lines, so that what follows begins past the first 64 KiB.
std::string quotedPage()
{
    std::string page = "> " + std::string(letter::kEndLine) + "\r\n";
    while (page.size() < 75 * 1000)
        page += "> \xD2\xE5\xEA\xF1\xF2 \xEF\xF0\xE5\xE6\xED\xE5\xE3\xEE \xEF\xE8\xF1\xFC\xEC\xE0.\r\n";
    return page + "\r\n";
}

// Which kind of cipher text a text holds, as both programs tell it: the
// window from a pane's text or a file's bytes, kloverin-cli from the first
// 64 KiB of its input and, for a letter, its version line.
TEST(CipherTextKind, ToldByTheTextsStart)
{
    using Kind = strong::CipherTextKind;
    const std::string strongFile = fixture("strong-file.klv");
    const std::string keyWordLetter = letter::writeLetter("\xD1\xEE\xEB", letter::LineEnd::CrLf);
    struct Case {
        const char *name;
        std::string text;
        Kind kind;
    };
    const Case cases[] = {
        {"RawCipherBytes", "\xD1\xEE\xEB\x97\x01\xFF", Kind::Raw},
        {"KeyWordLetter", keyWordLetter, Kind::Letter},
        {"KeyWordLetterInAMail", "\xCF\xF0\xE8\xE2\xE5\xF2\r\n> " + keyWordLetter, Kind::Letter},
        {"StrongLetter", strongLetter(), Kind::StrongLetter},
        {"StrongLetterOnOneLine", testsupport::joined(testsupport::linesOf(strongLetter()), " "), Kind::StrongLetter},
        {"StrongFile", strongFile, Kind::StrongFile},
        {"StrongFileCutInItsHeader", strongFile.substr(0, 9), Kind::StrongFile},
        // The word itself, as a text may begin with it.
        {"WordThenBlank", "KLOVERIN shifruet", Kind::Raw},
        {"WordThenTab", "KLOVERIN\tv1", Kind::Raw},
        {"WordThenLineBreak", "KLOVERIN\r\n" + keyWordLetter, Kind::Letter},
        // A letter further on than a letter is looked for is no letter here
        // (letter::cipherBytesOf and kloverin-cli refuse it as too far).
        {"StrongLetterPastTheSearch", std::string(letter::kLetterSearch, 'x') + strongLetter(), Kind::Raw},
        // A strong file's content that looks like a key-word letter is read
        // as the content it is; a strong letter's version line is no chance.
        {"StrongFileHoldingALetter", strongFile.substr(0, strong::kBinaryHeaderSize) + "\n" + keyWordLetter,
         Kind::StrongFile},
        // The binary header's start decides, whatever follows it: a letter
        // is text, with no control code at its ninth byte.
        {"StrongFileStartBeforeAStrongLetter", strongFile.substr(0, strong::kBinaryHeaderSize) + "\n" + strongLetter(),
         Kind::StrongFile},
        // A reply that quotes an old letter's end line at its top, then
        // 75 KB of quoted text: the letter's own version line decides, past
        // the first 64 KiB as it lies.
        {"StrongLetterAfterALongQuote", quotedPage() + strongLetter(), Kind::StrongLetter},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(strong::cipherTextKind(test.text), test.kind);
    }
}

} // namespace
