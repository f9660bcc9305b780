// The chunked form against a plain per-position reference: the same result
// for any split of the text into chunks, whatever the key length.

#include "cipher/CipherStream.h"
#include "cipher/KeyWordCipher.h"
#include "support/CipherReference.h"
#include "support/RandomCodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

using cipher::Direction;

// Straight from the rules, position by position, with nothing shared with
// the blocked, vectorised loops under test.
std::string referenceTransform(Direction direction, const std::string &text, const std::string &key)
{
    // The key repeated to the text's length, so the loop below needs no wrapping of its own: text
    // code i meets stream code i.
    const std::string stream = testsupport::keyStream(key, text.size());
    std::string result(text.size(), '\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        result[i] = static_cast<char>(testsupport::applyCode(direction,
                                                        static_cast<cipher::Code>(text[i]),
                                                        static_cast<cipher::Code>(stream[i])));
    return result;
}

// Supplies random chunk sizes and key lengths. Googletest builds a new fixture for each test, so
// each one starts from the same seed whichever tests run before it.
class CipherStreamChunks : public testing::Test {
protected:
    static constexpr int kTrials = 60;

    // Chunk sizes around the edges that matter: nothing, a single code,
    // vector widths, the internal repeated-key size, and past it.
    std::vector<std::size_t> randomSplit(std::size_t length)
    {
        std::uniform_int_distribution<int> kind(0, 5);
        std::vector<std::size_t> sizes;
        std::size_t total = 0;
        // An empty chunk leaves total as it was and the loop just draws again; every other kind
        // moves it on by at least one code.
        while (total < length) {
            std::size_t size = 0;
            switch (kind(random_)) {
            case 0: size = 0; break;
            case 1: size = 1; break;
            case 2: size = uniform(2, 70); break;
            case 3: size = uniform(4090, 4100); break;
            case 4: size = uniform(4101, 20000); break;
            default: size = uniform(71, 4089); break;
            }
            // Cuts the last chunk so that the sizes add up to exactly the length: with 29000 of
            // 30000 codes covered, a draw of 4095 becomes 1000. Without this the callers would run
            // past their buffers.
            size = std::min(size, length - total);
            sizes.push_back(size);
            total += size;
        }
        // Ends with an empty chunk, so process() is also called once the text is used up, and at
        // least once for an empty text.
        sizes.push_back(0);
        return sizes;
    }

    std::size_t keyLength(int trial)
    {
        // A few fixed lengths first (dividing 4096 or not, and one longer
        // than the repeated key), then random ones 1..300.
        static constexpr std::size_t kFixed[] = {1, 3, 7, 64, 255, 256, 300, 4097};
        const auto index = static_cast<std::size_t>(trial);
        // Trials 0 to 7 take the fixed lengths in order, and the other 52 draw theirs.
        return index < std::size(kFixed) ? kFixed[index] : uniform(1, 300);
    }

    std::size_t uniform(std::size_t low, std::size_t high)
    {
        // Both bounds are included, and low must not be above high.
        return std::uniform_int_distribution<std::size_t>(low, high)(random_);
    }

    std::mt19937 random_{7331};
};

TEST_F(CipherStreamChunks, EqualsOnePassFormForRandomSplits)
{
    for (int trial = 0; trial < kTrials; ++trial) {
        const std::string key = testsupport::randomCodes(random_, keyLength(trial));
        // The same random codes serve as plain text for one direction and as cipher text for the
        // other.
        const std::string text = testsupport::randomCodes(random_, uniform(0, 30000));
        for (const Direction direction : {Direction::Encrypt, Direction::Decrypt}) {
            SCOPED_TRACE(testing::Message() << "trial " << trial << ", key of " << key.size()
                                            << ", text of " << text.size() << ", "
                                            << (direction == Direction::Encrypt ? "encrypt" : "decrypt"));
            const std::string expected = referenceTransform(direction, text, key);
            // Checked before the stream, so a failure here points at the one-pass form and a later
            // one at the chunks.
            ASSERT_EQ(cipher::transform(direction, text, key), expected);

            // A stream remembers its place in the key, so each direction starts with a new one.
            cipher::CipherStream stream(direction, key);
            std::string result(text.size(), '\0');
            std::size_t done = 0;
            for (const std::size_t size : randomSplit(text.size())) {
                stream.process(text.data() + done, result.data() + done, size);
                // Moved on first, as the check below is about the codes after this chunk. With a
                // key of 3 codes and 7 done, it takes the last 3 of 10 stream codes: the key's
                // second, third and first.
                done += size;
                // The stream goes on from the key code after the last one used.
                ASSERT_EQ(testsupport::keyCodesAhead(stream, direction, key.size()),
                          testsupport::keyStream(key, done + key.size()).substr(done));
            }
            ASSERT_EQ(result, expected);
        }
    }
}

TEST_F(CipherStreamChunks, WorksInPlace)
{
    for (int trial = 0; trial < kTrials; ++trial) {
        const std::string key = testsupport::randomCodes(random_, keyLength(trial));
        const std::string text = testsupport::randomCodes(random_, uniform(0, 30000));
        SCOPED_TRACE(testing::Message() << "trial " << trial << ", key of " << key.size()
                                        << ", text of " << text.size());
        std::string buffer = text;
        cipher::CipherStream encryptor(Direction::Encrypt, key);
        std::size_t done = 0;
        for (const std::size_t size : randomSplit(buffer.size())) {
            // Input and output are the same address, so a code overwritten before it was read
            // would spoil the result.
            encryptor.process(buffer.data() + done, buffer.data() + done, size);
            done += size;
        }
        // The reference works from text, which stays untouched while buffer is overwritten.
        ASSERT_EQ(buffer, referenceTransform(Direction::Encrypt, text, key));

        cipher::CipherStream decryptor(Direction::Decrypt, key);
        done = 0;
        // A new split is drawn, so the chunks that decrypt need not meet where those that
        // encrypted did.
        for (const std::size_t size : randomSplit(buffer.size())) {
            decryptor.process(buffer.data() + done, buffer.data() + done, size);
            done += size;
        }
        ASSERT_EQ(buffer, text);
    }
}

} // namespace
