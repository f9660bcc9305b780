// A long text's sample is the same whether the text came at once or in any
// pieces (so kloverin-cli, reading a stream, and the window, holding the
// whole text, recover the key from the same codes); it stays within its limit however
// long the text; and a text that repeats itself is told apart from one
// that carries a language.

#include "keyrecovery/CipherSample.h"
#include "keyrecovery/KeyRecovery.h"
#include "keyrecovery/SampleCollector.h"
#include "support/CipherReference.h"
#include "support/RandomCodes.h"
#include "support/RussianTexts.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

using keyrecovery::CipherSample;
using keyrecovery::SampleCollector;

constexpr std::size_t kLimit = 32 * 1024;

std::string randomText(std::size_t size)
{
    std::mt19937 random(static_cast<std::uint32_t>(size));
    return testsupport::randomCodes(random, size);
}

void expectSameSample(const CipherSample &got, const CipherSample &expected)
{
    EXPECT_EQ(got.codes(), expected.codes());
    EXPECT_EQ(got.textSize(), expected.textSize());
    ASSERT_EQ(got.pieces().size(), expected.pieces().size());
    for (std::size_t i = 0; i < got.pieces().size(); ++i) {
        EXPECT_EQ(got.pieces()[i].textOffset, expected.pieces()[i].textOffset) << i;
        EXPECT_EQ(got.pieces()[i].size, expected.pieces()[i].size) << i;
    }
}

// Sizes around the limit, around the points where the held pieces thin
// out, and far beyond; pieces of the stream from one code to more than a
// sample's piece.
TEST(CipherSample, IsTheSameWhetherTheTextComesAtOnceOrInPieces)
{
    for (const std::size_t size : {std::size_t(0), std::size_t(1), kLimit - 1, kLimit, kLimit + 1, 2 * kLimit,
                                   2 * kLimit + 2048, 5 * kLimit + 7, 300 * kLimit + 11}) {
        const std::string text = randomText(size);
        const CipherSample whole(text, kLimit);
        for (const std::size_t step : {std::size_t(1), std::size_t(1000), std::size_t(4096), std::size_t(65536)}) {
            if (step == 1 && size > 4 * kLimit)
                continue;
            SCOPED_TRACE(testing::Message() << "size " << size << ", pieces of " << step);
            SampleCollector collector(kLimit);
            for (std::size_t at = 0; at < size; at += step)
                collector.append(std::string_view(text).substr(at, step));
            expectSameSample(collector.sample(), whole);
        }
    }
}

TEST(CipherSample, KeepsAShortTextWholeAndSpreadsALongOnesPiecesOverAllOfIt)
{
    const std::string shortText = randomText(kLimit);
    const CipherSample whole(shortText, kLimit);
    EXPECT_EQ(whole.codes(), shortText);
    EXPECT_FALSE(whole.sampled());

    for (const std::size_t size : {kLimit + 1, 10 * kLimit, 1000 * kLimit}) {
        SCOPED_TRACE(size);
        const std::string text = randomText(size);
        const CipherSample sample(text, kLimit);
        EXPECT_TRUE(sample.sampled());
        EXPECT_LE(sample.codes().size(), kLimit);
        EXPECT_GE(sample.codes().size(), kLimit / 2);
        for (const CipherSample::Piece &piece : sample.pieces())
            EXPECT_EQ(sample.codes().substr(piece.begin, piece.size), text.substr(piece.textOffset, piece.size));
        // The first piece at the start, the last in the text's last eighth.
        EXPECT_EQ(sample.pieces().front().textOffset, 0u);
        const CipherSample::Piece &last = sample.pieces().back();
        EXPECT_GT(last.textOffset + last.size, size - size / 8);
    }
}

struct RepeatCase {
    const char *name;
    std::string text;
    std::size_t period; // 0: none
};

// A text of one code, of a few codes in turn, or a repeated text
// encrypted, against texts with a language in them, encrypted or not.
TEST(CipherSample, TellsATextThatRepeatsItself)
{
    const std::string russian = testsupport::windows1251Text(testsupport::kLetterUtf8, true);
    std::string repeatedWord;
    for (int i = 0; i < 200; ++i)
        repeatedWord += testsupport::windows1251("при ");
    const RepeatCase cases[] = {
        {"OneCode", std::string(2000, 'A'), 1},
        {"ThreeCodesInTurn", [] {
             std::string text;
             for (int i = 0; i < 300; ++i)
                 text += "ABC";
             return text;
         }(), 3},
        {"RepeatedWordEncrypted", testsupport::encrypt(repeatedWord, testsupport::windows1251("ключик")), 12},
        {"OneCodeWithAFewOthers", [] {
             std::string text(2000, 'A');
             for (std::size_t i = 0; i < text.size(); i += 20)
                 text[i] = 'B';
             return text;
         }(), 1},
        {"RussianText", russian, 0},
        {"RussianTextEncrypted", testsupport::encrypt(russian, testsupport::windows1251("пароль")), 0},
        {"RandomCodes", randomText(2000), 0},
        {"TooShortToTell", "AAAAAAAA", 0},
    };
    for (const RepeatCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CipherSample(c.text, kLimit).repeatPeriod(64), c.period);
        EXPECT_EQ(keyrecovery::KeyRecovery(c.text).recover().repeatPeriod, c.period);
    }
}

} // namespace
