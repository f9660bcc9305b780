// The key-word strength: weak key words of every kind an attacker tries
// first, and strong ones, by their verdict; the reading that catches each
// kind; the readings themselves; the attacker's time against the cost.

#include "codepage/Utf8ToWindows1251.h"
#include "strength/KeyWordStrength.h"
#include "strength/LatinReadings.h"
#include "strength/PatternGuesses.h"
#include "strength/WeakKeyWord.h"
#include "strength/ZxcvbnGuesses.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace {

using testsupport::PrintTo;

struct StrengthCase {
    const char *name;
    const char *keyWord;
    bool weak;
};

class KeyWordVerdict : public testing::TestWithParam<StrengthCase> {};

TEST_P(KeyWordVerdict, WeakOnlyWhereGuessedWithinAYear)
{
    const strength::KeyWordStrength judged = strength::keyWordStrength(GetParam().keyWord);
    EXPECT_EQ(judged.weak, GetParam().weak) << "10^" << judged.log10Guesses << " guesses";
    EXPECT_EQ(judged.weak, judged.seconds < strength::kSecondsInYear);
}

INSTANTIATE_TEST_SUITE_P(
    KeyWords, KeyWordVerdict,
    testing::Values(StrengthCase{"short", "кот", true}, StrengthCase{"short_latin", "x7", true},
                    StrengthCase{"short_random_russian", "щфыж", true},
                    StrengthCase{"common_english", "password", true}, StrengthCase{"english_word", "sunshine", true},
                    StrengthCase{"common_russian", "пароль", true}, StrengthCase{"russian_word", "любовь", true},
                    StrengthCase{"russian_word_capital", "Солнышко", true},
                    StrengthCase{"two_russian_words", "кот собака", true},
                    StrengthCase{"date", "01.02.1985", true}, StrengthCase{"keyboard_run", "qwerty123", true},
                    StrengthCase{"keyboard_run_russian", "йцукен", true},
                    StrengthCase{"name_and_year", "наташа1985", true},
                    StrengthCase{"city_and_year", "москва2024", true},
                    StrengthCase{"russian_on_latin_layout", "gfhjkm", true},
                    // Famous phrases, runs and repeats: each part is a word,
                    // or nothing, to the language models.
                    StrengthCase{"famous_phrase_love", "я люблю тебя", true},
                    StrengthCase{"famous_phrase_primer", "Мама мыла раму", true},
                    StrengthCase{"famous_phrase_run_together", "МамаМылаРаму", true},
                    StrengthCase{"alphabet_run", "абвгдеёжзи", true},
                    StrengthCase{"alphabet_run_backwards", "кйизжедгвба", true},
                    StrengthCase{"alphabet_run_transliterated", "abvgdezhzi", true},
                    StrengthCase{"keyboard_row_latin", "qwertyuiop", true},
                    StrengthCase{"word_repeated", "пароль пароль пароль", true},
                    StrengthCase{"word_repeated_first_capital", "Пароль пароль пароль", true},
                    StrengthCase{"latin_keys_word_repeated", "gfhjkm gfhjkm gfhjkm", true},
                    StrengthCase{"word_and_year_repeated", "Пароль2024Пароль2024Пароль2024", true},
                    StrengthCase{"russian_word_on_latin_keys", "cjkysirj", true},
                    StrengthCase{"russian_phrase_four_words", "синий трактор поёт громко", false},
                    StrengthCase{"russian_phrase_five_words", "мокрый кирпич варит старую луну", false},
                    StrengthCase{"russian_phrase", "ёжик туман полка зонт", false},
                    StrengthCase{"english_phrase", "correct horse battery staple", false},
                    StrengthCase{"random_latin", "kR7#qz!Lp2", false},
                    StrengthCase{"random_cyrillic", "цщъ9Ыж4зю", false}),
    testsupport::CaseName());

// Each reading is what catches a kind of key word that the others let pass.
TEST(KeyWordReading, EachCatchesItsOwnKind)
{
    EXPECT_EQ(strength::keyWordStrength("password").reading, strength::Reading::AsTyped);
    EXPECT_EQ(strength::keyWordStrength("йцукен").reading, strength::Reading::WrongLayout);
    EXPECT_EQ(strength::keyWordStrength("наташа1985").reading, strength::Reading::Transliterated);
    EXPECT_EQ(strength::keyWordStrength("Солнышко").reading, strength::Reading::LanguageModels);
}

TEST(KeyWordReading, PatternsAsTypedAndOnLatinKeys)
{
    EXPECT_EQ(strength::keyWordStrength("пароль пароль пароль").reading, strength::Reading::Patterns);
    EXPECT_EQ(strength::keyWordStrength("абвгдеёжзи").reading, strength::Reading::Patterns);
    EXPECT_EQ(strength::keyWordStrength("я люблю тебя").reading, strength::Reading::Patterns);
    EXPECT_EQ(strength::keyWordStrength("gfhjkm gfhjkm gfhjkm").reading, strength::Reading::RussianOnLatinKeys);
}

// A pattern in the middle of random characters makes them no cheaper than
// they were, nor a phrase in its own words.
TEST(KeyWordReading, PatternsLowerOnlyWhatTheyExplain)
{
    EXPECT_FALSE(strength::keyWordStrength("цщъ9Ыж4зюabcкR7#q").weak);
    EXPECT_FALSE(strength::keyWordStrength("мама варит раму и мыло").weak);
}

TEST(KeyWordReading, NothingAndBrokenUtf8AreJudgedToo)
{
    EXPECT_TRUE(strength::keyWordStrength("").weak);
    EXPECT_EQ(strength::keyWordStrength("").log10Guesses, 0.0);
    // A lone byte and a cut-off letter: judged, not refused.
    EXPECT_TRUE(strength::keyWordStrength("\xFF\xD0").weak);
}

// Both programs hold the key word as Windows-1251 codes: judged as their
// bytes, a Russian word would be codes no model knows, and pass. The times
// are docs/key-word-strength.md's.
TEST(WeakKeyWord, JudgedAsTheLetterTakesTheKeyWord)
{
    const auto judged = [](const char *utf8, const strong::Cost &cost = strong::kDefaultCost) {
        return strength::guessingTimeIfWeak(codepage::windows1251FromUtf8(utf8).text, cost);
    };
    // 20 seconds against 128 MiB with 2 passes; the default is three times the work.
    EXPECT_EQ(judged("Солнышко"), std::optional<std::string>("примерно за 1\u00A0минуту"));
    // Found soonest by zxcvbn in Latin letters («parol»), whose lists differ
    // between Debian's library and the copy the Windows build carries: the
    // Windows build finds it by the language models, in 10 seconds.
    EXPECT_TRUE(judged("пароль").has_value());
    EXPECT_EQ(judged("ёжик туман полка зонт"), std::nullopt);
    // The time is the cost's: 16 times the work of 128 MiB with 2 passes,
    // 16 times the time (20 s × 16).
    EXPECT_EQ(judged("Солнышко", strong::Cost{1024 * 1024, 4}), std::optional<std::string>("примерно за 5\u00A0минут"));
}

TEST(LatinReadings, RussianLettersBecomeLatinAndTheRestStays)
{
    EXPECT_EQ(strength::wrongLayout("пароль"), "gfhjkm");
    EXPECT_EQ(strength::wrongLayout("Ёжик-ЮХЪЭ 1"), "~;br->{}\" 1");
    EXPECT_EQ(strength::wrongLayout("ъхжэбю."), "][;',..");
    EXPECT_EQ(strength::transliterated("Щука Юля"), "Schuka Yulya");
    EXPECT_EQ(strength::transliterated("объявление ёж"), "obyavlenie ezh");
    EXPECT_EQ(strength::transliterated("Ь1"), "1");
    EXPECT_EQ(strength::russianLayout("gfhjkm"), "пароль");
    EXPECT_EQ(strength::russianLayout("~;br->{}\" 1"), "Ёжик-ЮХЪЭ 1");
}

TEST(PatternGuesses, ComeOnlyForKeyWordsOfAtMost64Characters)
{
    EXPECT_TRUE(strength::patternLog10Guesses(std::string(64, 'x')).has_value());
    EXPECT_EQ(strength::patternLog10Guesses(std::string(65, 'x')), std::nullopt);
    EXPECT_EQ(strength::patternLog10Guesses(""), std::nullopt);
}

// Argon2id's work is its memory times its passes: so is the attacker's time.
TEST(GuessesPerSecond, FallWithTheCost)
{
    EXPECT_DOUBLE_EQ(strength::guessesPerSecond(strong::kDefaultCost), strength::kGuessesPerSecondAtDefaultCost);
    const strong::Cost fourTimes{strong::kDefaultCost.memoryKiB * 2, strong::kDefaultCost.passes * 2};
    EXPECT_DOUBLE_EQ(strength::guessesPerSecond(fourTimes), strength::kGuessesPerSecondAtDefaultCost / 4);

    const strength::KeyWordStrength atDefault = strength::keyWordStrength("москва2024");
    const strength::KeyWordStrength atFourTimes = strength::keyWordStrength("москва2024", fourTimes);
    EXPECT_EQ(atFourTimes.log10Guesses, atDefault.log10Guesses);
    EXPECT_DOUBLE_EQ(atFourTimes.seconds, 4 * atDefault.seconds);
    EXPECT_DOUBLE_EQ(atDefault.seconds,
                     std::pow(10.0, atDefault.log10Guesses) / strength::kGuessesPerSecondAtDefaultCost);
}

} // namespace
