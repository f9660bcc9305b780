// The key-word strength estimates of docs/key-word-strength.md: each key
// word given on the command line (UTF-8), or the document's own list, with
// every reading's estimate, the least of them, the time and the verdict.

#include "strength/GuessingTime.h"
#include "strength/KeyWordStrength.h"
#include "strength/LatinReadings.h"
#include "strength/ModelGuesses.h"
#include "strength/PatternGuesses.h"
#include "strength/ZxcvbnGuesses.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

std::string figure(std::optional<double> log10Guesses)
{
    if (!log10Guesses)
        return "-";
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", *log10Guesses);
    return text;
}

} // namespace

int main(int argc, char **argv)
{
    std::vector<std::string> words(argv + 1, argv + argc);
    if (words.empty())
        words = {"пароль", "любовь", "Солнышко", "кот", "щфыж", "йцукен", "наташа1985", "москва2024", "кот собака",
                 "01.02.1985", "password", "qwerty123", "кот собака дом", "Tr0ub4dor&3",
                 "correct horse battery staple", "ёжик туман полка зонт", "kR7#qz!Lp2", "цщъ9Ыж4зю", "я люблю тебя", "Мама мыла раму",
                 "абвгдеёжзи", "пароль пароль пароль", "gfhjkm gfhjkm gfhjkm", "Пароль2024Пароль2024Пароль2024",
                 "abvgdezhzi", "cjkysirj"};
    std::printf("| key word | as typed | wrong layout | transliterated | models | patterns | on Latin keys | guesses (log10) "
                "| time | verdict |\n");
    std::printf("| --- | --- | --- | --- | --- | --- | --- | --- | --- | --- |\n");
    for (const std::string &word : words) {
        const strength::KeyWordStrength judged = strength::keyWordStrength(word);
        const bool russian = strength::wrongLayout(word) != word;
        const std::string onLatinKeys = strength::russianLayout(word);
        std::printf("| %s | %s | %s | %s | %s | %s | %s | %.1f | %s | %s |\n", word.c_str(),
                    figure(strength::zxcvbnLog10Guesses(word)).c_str(),
                    russian ? figure(strength::zxcvbnLog10Guesses(strength::wrongLayout(word))).c_str() : "",
                    russian ? figure(strength::zxcvbnLog10Guesses(strength::transliterated(word))).c_str() : "",
                    figure(strength::modelLog10Guesses(word)).c_str(),
                    figure(strength::patternLog10Guesses(word)).c_str(),
                    onLatinKeys != word ? figure(strength::patternLog10Guesses(onLatinKeys)).c_str() : "",
                    judged.log10Guesses,
                    strength::guessingTime(judged.seconds).c_str(), judged.weak ? "weak" : "strong");
    }
}
