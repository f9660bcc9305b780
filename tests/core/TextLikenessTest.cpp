// The wrong-key warning's judgement: texts of our own in every kind a user
// decrypts are text, from their first 20 codes on; the same texts decrypted
// with a wrong key word, or never encrypted, are not. Its measurement on
// real texts is docs/wrong-key-warning.md.

#include "cipher/KeyWordCipher.h"
#include "language/EmbeddedModel.h"
#include "language/LanguageModel.h"
#include "support/CommittedFile.h"
#include "support/RandomCodes.h"
#include "support/RussianTexts.h"
#include "textcheck/TextLikeness.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using testsupport::windows1251;
using testsupport::windows1251Text;

const char *const kEnglish =
    "Dear Anna,\n"
    "Thank you for the photographs of the garden. The roses look wonderful this year, and I can hardly "
    "believe how tall the apple tree has grown since we planted it. We are leaving for the coast on "
    "Friday morning and will be back on the 14th; the keys are with Mrs. Green next door.\n"
    "Love, Tom\n";

// Dense in punctuation, indentation and escapes, with few ordinary words: text of a kind that a
// judgement based on prose alone could mistake for noise.
const char *const kCode =
    "#include <stdio.h>\n"
    "\n"
    "static int count_words(const char *text)\n"
    "{\n"
    "    int words = 0, inside = 0;\n"
    "    for (; *text; ++text) {\n"
    "        if (*text == ' ' || *text == '\\n') {\n"
    "            inside = 0;\n"
    "        } else if (!inside) {\n"
    "            inside = 1;\n"
    "            ++words;\n"
    "        }\n"
    "    }\n"
    "    return words; /* 0 for an empty text */\n"
    "}\n";

// Mostly digits, tabs and place names in two alphabets, so a 20-code excerpt may hold hardly any
// words. At about 120 codes it is short, which limits how many excerpts the longer lengths give.
const char *const kTable =
    "Город\tНаселение\tПлощадь, км2\n"
    "Москва\t13010112\t2561,5\n"
    "Казань\t1308660\t614,16\n"
    "Tver\t424969\t152,22\n"
    "Novosibirsk\t1633595\t502,7\n";

const char *const kMixed =
    "Чтобы собрать программу, выполните команду cmake --build build -j2, а затем запустите "
    "ctest --output-on-failure. Если сборка не удалась, проверьте файл CMakeCache.txt и "
    "переменную CMAKE_BUILD_TYPE (Release или Debug).\n";

struct RealText {
    std::string name;
    std::string text; // Windows-1251
};

// Builds the list anew on each call, as single-byte codes, the form the cipher and the judgement
// work on. The capitals are made after the conversion, from codes and not from UTF-8.
std::vector<RealText> realTexts()
{
    return {
        {"russian letter, CR LF", windows1251Text(testsupport::kLetterUtf8)},
        {"russian story, LF", windows1251Text(testsupport::kStoryUtf8, false)},
        {"russian in capitals", testsupport::capitals(windows1251Text(testsupport::kLetterUtf8))},
        {"english", windows1251Text(kEnglish)},
        {"program code", windows1251Text(kCode, false)},
        {"table with tabs", windows1251Text(kTable)},
        {"russian with english", windows1251(kMixed)},
    };
}

// Encrypts with one key and decrypts with the other, so the result is what a user sees after
// typing the wrong word. All three arguments must already be Windows-1251; callers convert the
// keys themselves.
std::string decrypted(const std::string &text, const std::string &key, const std::string &wrongKey)
{
    return cipher::transform(cipher::Direction::Decrypt, cipher::transform(cipher::Direction::Encrypt, text, key),
                             wrongKey);
}

// True only for the verdict that sets off the warning. False means no more than "not plainly
// noise", which is also the answer for results too short to judge.
bool told(const std::string &result)
{
    return textcheck::textLikeness(result).plainlyNotText();
}

TEST(TextLikeness, RealTextsAreTextFromTheirFirst20Codes)
{
    for (const RealText &real : realTexts()) {
        for (const std::size_t length : {std::size_t(20), std::size_t(35), std::size_t(80), real.text.size()}) {
            // Starts 29 codes apart let excerpts begin in mid-word or mid-line. The bound is a sum
            // because size minus length would wrap around for a text shorter than the excerpt. For
            // the table, length 80 gives starts 0 and 29, since 58 + 80 is past its end; the full
            // length gives start 0 alone.
            for (std::size_t at = 0; at + length <= real.text.size(); at += 29) {
                const std::string excerpt = real.text.substr(at, length);
                EXPECT_FALSE(told(excerpt)) << real.name << ", " << length << " codes from " << at << ": "
                                            << excerpt;
            }
        }
    }
}

// Another word, the word less a letter, the word with a letter more: each
// changes most of the text.
TEST(TextLikeness, WrongKeyWordsAreTold)
{
    // Kept as UTF-8 for readable failure messages and converted just before use.
    const struct {
        const char *right;
        const char *wrong;
    } keys[] = {
        {"ключ", "замок"},         {"ключ", "клю"},         {"ключ", "ключи"},         {"ключ", "key"},
        {"secret", "password"},    {"secret", "secrt"},     {"secret", "secrets"},     {"secret", "секрет"},
        {"Пароль2024", "Пароль20245"}, {"Пароль2024", "Пароль204"}, {"garden", "Garden1"},
    };
    for (const RealText &real : realTexts()) {
        for (const auto &[right, wrong] : keys) {
            const std::string result = decrypted(real.text, windows1251(right), windows1251(wrong));
            // The first 40 codes must be enough for the verdict, and the whole result must not
            // reverse it.
            for (const std::size_t length : {std::size_t(40), real.text.size()})
                EXPECT_TRUE(told(result.substr(0, length)))
                    << real.name << ", key " << right << " decrypted with " << wrong << ", " << length << " codes";
        }
    }
}

TEST(TextLikeness, TextNeverEncryptedIsTold)
{
    for (const RealText &real : realTexts())
        for (const char *key : {"ключ", "secret", "a"})
            EXPECT_TRUE(told(cipher::transform(cipher::Direction::Decrypt, real.text, windows1251(key))))
                << real.name << " decrypted with " << key;
}

TEST(TextLikeness, FewerThan20CodesAreNeverTold)
{
    // A fixed seed, so the engine gives the same sequence on each run and a failure can be
    // repeated.
    std::mt19937 random(29);
    for (std::size_t length = 0; length < 20; ++length) {
        const std::string noise = testsupport::randomCodes(random, length);
        EXPECT_FALSE(told(noise)) << length << " random codes";
    }
    // The other side of the limit: 19 random codes are passed over, 20 are told.
    EXPECT_TRUE(told(testsupport::randomCodes(random, 20)));
}

// kloverin-cli holds no more than this of a result it streams.
TEST(TextLikeness, OnlyTheFirstCodesAreJudged)
{
    std::string text;
    while (text.size() < textcheck::kSampleSize)
        text += windows1251Text(testsupport::kStoryUtf8);
    // The loop may overshoot by part of a story. Cutting to the exact size makes the noise begin
    // right after the last code judged; with one byte per character no letter is split.
    text.resize(textcheck::kSampleSize);
    std::mt19937 random(32);
    // Four times the text's length, so a judgement of the whole would see four parts noise to one
    // of text.
    const std::string noise = testsupport::randomCodes(random, 4 * textcheck::kSampleSize);

    const textcheck::TextLikeness textFirst = textcheck::textLikeness(text + noise);
    EXPECT_EQ(textFirst.codes, textcheck::kSampleSize);
    EXPECT_FALSE(textFirst.plainlyNotText());
    // The order reversed: real text after the sample cannot rescue a noisy start.
    EXPECT_TRUE(told(noise.substr(0, textcheck::kSampleSize) + text));
}

TEST(TextLikeness, ProgramCarriesTheCommittedLatinTextModel)
{
    const std::string bytes = testsupport::committedFileBytes(KLOVERIN_LATIN_TEXT_MODEL_FILE);
    // Unsigned, because where plain char is signed a byte such as 0xE0 would compare as -32 and
    // not 224.
    const std::vector<unsigned char> committed(bytes.begin(), bytes.end());
    ASSERT_FALSE(committed.empty()) << "cannot read " << KLOVERIN_LATIN_TEXT_MODEL_FILE;
    const auto embedded = language::embeddedLatinTextModel();
    // With both ends given, a difference in length counts as unequal instead of reading past the
    // shorter range.
    EXPECT_TRUE(std::equal(embedded.begin(), embedded.end(), committed.begin(), committed.end()));
    const language::LanguageModel &model = language::LanguageModel::latinText();
    EXPECT_NE(model.field("packages").find("linux-libc-dev"), std::string_view::npos);
    // An equal scale means that a figure in steps stands for the same number of bits in either
    // model.
    EXPECT_EQ(model.stepsPerBit(), language::LanguageModel::russian().stepsPerBit());
}

} // namespace
