// How well the wrong-key warning (textcheck/TextLikeness.h) tells a wrong
// key word, on real texts it was not tuned on: the texts
// script/lib/wrong_key_corpus.py gathers from Debian packages (Russian text
// the language model holds out, Russian manual pages whole, English, program
// code, tab-separated tables, CR LF text), one folder per kind:
//
//   script/measure-wrong-key-warning     # gathers the texts, builds, runs this
//   build/bench/wrong_key_warning_bench CORPUS_DIR
//
// From every text it takes excerpts of several lengths at line starts and
// counts, for each kind and length:
// - false alarms: the excerpt itself judged not text;
// - misses among wrong key words that change most of the excerpt (over half
//   its codes): the excerpt encrypted under a key word, decrypted with
//   another word, with the word less one letter, and with one letter added;
// - how many one-letter typos (one character of the word replaced) it
//   catches: they change only every L-th code;
// - whether decrypting an excerpt that was never encrypted is told.
// Key words are words of the texts (Russian and English, 3 to 12 letters),
// now and then with digits. Fixed seeds: every run draws the same trials.

#include "cipher/KeyWordCipher.h"
#include "textcheck/TextLikeness.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Text {
    std::string bytes; // Windows-1251
    std::vector<std::size_t> lineStarts;
};

struct Kind {
    std::string name;
    std::vector<Text> texts;
};

std::vector<Kind> readCorpus(const fs::path &folder)
{
    std::vector<Kind> kinds;
    for (const char *name : {"russian", "mixed", "english", "code", "tables", "crlf"}) {
        Kind kind{name, {}};
        std::vector<fs::path> files;
        if (fs::is_directory(folder / name))
            for (const auto &entry : fs::directory_iterator(folder / name))
                files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const fs::path &file : files) {
            std::ifstream in(file, std::ios::binary);
            Text text{std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), {}};
            // A real text holds no code 0; a stray one would be cut in a pane.
            std::replace(text.bytes.begin(), text.bytes.end(), '\0', ' ');
            for (std::size_t i = 0; i < text.bytes.size(); ++i)
                if (i == 0 || text.bytes[i - 1] == '\n')
                    text.lineStarts.push_back(i);
            if (text.bytes.size() >= 20)
                kind.texts.push_back(std::move(text));
        }
        kinds.push_back(std::move(kind));
    }
    return kinds;
}

bool isLetter(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0xC0 || c == 0xA8 || c == 0xB8;
}

std::vector<std::string> wordsOf(const std::vector<Kind> &kinds)
{
    std::vector<std::string> words;
    for (const Kind &kind : kinds) {
        if (kind.name != "russian" && kind.name != "english")
            continue;
        for (const Text &text : kind.texts) {
            std::string word;
            for (const char c : text.bytes + ' ') {
                if (isLetter(static_cast<unsigned char>(c))) {
                    word.push_back(c);
                    continue;
                }
                if (word.size() >= 3 && word.size() <= 12)
                    words.push_back(word);
                word.clear();
            }
        }
    }
    return words;
}

std::string keyWord(const std::vector<std::string> &words, std::mt19937 &random)
{
    std::string key = words[random() % words.size()];
    if (random() % 5 == 0)
        key += std::to_string(random() % 100);
    return key;
}

// A letter of the key's own kind: Russian for a Russian word, Latin otherwise.
char letterLike(const std::string &key, std::mt19937 &random)
{
    const bool russian = static_cast<unsigned char>(key[0]) >= 0xC0;
    return russian ? static_cast<char>(0xE0 + random() % 32) : static_cast<char>('a' + random() % 26);
}

std::string excerpt(const Text &text, std::size_t length, std::mt19937 &random)
{
    if (text.bytes.size() <= length)
        return text.bytes;
    std::size_t at = text.lineStarts[random() % text.lineStarts.size()];
    at = std::min(at, text.bytes.size() - length);
    return text.bytes.substr(at, length);
}

double changedShare(const std::string &a, const std::string &b)
{
    std::size_t changed = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        changed += a[i] != b[i] ? 1 : 0;
    return double(changed) / double(a.size());
}

struct Count {
    std::size_t trials = 0, warned = 0;
    void add(bool warning)
    {
        ++trials;
        warned += warning ? 1 : 0;
    }
    double percent() const { return trials ? 100.0 * double(warned) / double(trials) : 0.0; }
};

struct Row {
    Count real, other, missing, added, typo, neverEncrypted;
    double realWorstBits = 0;
    std::size_t realWorstStrays = 0;
};

bool warns(const std::string &result)
{
    return textcheck::textLikeness(result).plainlyNotText();
}

void tryKeys(const std::string &text, const std::vector<std::string> &words, std::mt19937 &random, Row &row)
{
    const std::string right = keyWord(words, random);
    const std::string cipherText = cipher::transform(cipher::Direction::Encrypt, text, right);
    const auto wrong = [&](const std::string &key, Count &count) {
        if (key.empty() || key == right)
            return;
        const std::string result = cipher::transform(cipher::Direction::Decrypt, cipherText, key);
        if (changedShare(result, text) > 0.5)
            count.add(warns(result));
    };
    std::string other = keyWord(words, random);
    wrong(other, row.other);
    std::string missing = right;
    missing.erase(random() % missing.size(), 1);
    wrong(missing, row.missing);
    std::string added = right;
    added.insert(random() % (added.size() + 1), 1, letterLike(right, random));
    wrong(added, row.added);
    std::string typo = right;
    const std::size_t at = random() % typo.size();
    do
        typo[at] = letterLike(right, random);
    while (typo == right);
    row.typo.add(warns(cipher::transform(cipher::Direction::Decrypt, cipherText, typo)));
    row.neverEncrypted.add(warns(cipher::transform(cipher::Direction::Decrypt, text, right)));
}

void printRow(const std::string &kind, const std::string &length, const Row &row)
{
    std::printf("| %-7s | %5s | %6zu | %3zu | %4.1f | %3zu | %6.2f %% | %6.2f %% | %6.2f %% | %6.2f %% | %6.2f %% |\n",
                kind.c_str(), length.c_str(), row.real.trials, row.real.warned, row.realWorstBits,
                row.realWorstStrays, row.other.percent(), row.missing.percent(), row.added.percent(),
                row.typo.percent(), row.neverEncrypted.percent());
}

void merge(Row &into, const Row &row)
{
    for (auto [a, b] : {std::pair{&into.real, &row.real}, {&into.other, &row.other}, {&into.missing, &row.missing},
                        {&into.added, &row.added}, {&into.typo, &row.typo},
                        {&into.neverEncrypted, &row.neverEncrypted}}) {
        a->trials += b->trials;
        a->warned += b->warned;
    }
    into.realWorstBits = std::max(into.realWorstBits, row.realWorstBits);
    into.realWorstStrays = std::max(into.realWorstStrays, row.realWorstStrays);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: wrong_key_warning_bench CORPUS_DIR\n");
        return 2;
    }
    const std::vector<Kind> kinds = readCorpus(argv[1]);
    const std::vector<std::string> words = wordsOf(kinds);
    if (words.empty()) {
        std::fprintf(stderr, "wrong_key_warning_bench: no texts in %s: run script/measure-wrong-key-warning\n", argv[1]);
        return 2;
    }
    const std::size_t lengths[] = {20, 30, 50, 100, 300, 1000, textcheck::kSampleSize};
    constexpr int kExcerptsPerText = 40;

    std::printf("Excerpts of each length from every text (a shorter text whole). Wrong key words: warned of\n"
                "those that change over half the excerpt. Worst real: the highest bits per code (under the\n"
                "likelier model) and the most stray codes of a real excerpt.\n\n");
    std::printf("| kind | length | real | false alarms | worst bits | worst strays | other word | letter missing "
                "| letter added | one-letter typo caught | never encrypted told |\n");
    std::printf("| --- | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: |\n");
    Row total;
    std::vector<Row> byLength(std::size(lengths));
    for (const Kind &kind : kinds) {
        std::mt19937 random(1251);
        for (std::size_t l = 0; l < std::size(lengths); ++l) {
            Row row;
            for (const Text &text : kind.texts) {
                if (text.bytes.size() < lengths[l] && l > 0 && text.bytes.size() < lengths[l - 1])
                    continue;
                const int excerpts = text.bytes.size() <= lengths[l] ? 1 : kExcerptsPerText;
                for (int e = 0; e < excerpts; ++e) {
                    const std::string sample = excerpt(text, lengths[l], random);
                    const textcheck::TextLikeness likeness = textcheck::textLikeness(sample);
                    row.real.add(likeness.plainlyNotText());
                    row.realWorstBits =
                        std::max(row.realWorstBits, likeness.bitsPerCode);
                    row.realWorstStrays = std::max(row.realWorstStrays, likeness.strays);
                    tryKeys(sample, words, random, row);
                }
            }
            printRow(kind.name, std::to_string(lengths[l]), row);
            merge(total, row);
            merge(byLength[l], row);
        }
    }
    for (std::size_t l = 0; l < std::size(lengths); ++l)
        printRow("all", std::to_string(lengths[l]), byLength[l]);
    printRow("all", "all", total);
    std::printf("\nReal excerpts: %zu, false alarms: %zu. Wrong key words that change most of the text: %zu, "
                "warned: %.2f %%. One-letter typos: %zu, caught: %.2f %%.\n",
                total.real.trials, total.real.warned,
                total.other.trials + total.missing.trials + total.added.trials,
                100.0 * double(total.other.warned + total.missing.warned + total.added.warned)
                    / double(total.other.trials + total.missing.trials + total.added.trials),
                total.typo.trials, total.typo.percent());
    return 0;
}
