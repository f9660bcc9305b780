// The chunked cipher against the whole-text form: whatever the key, the
// direction and the way the text is cut into chunks (empty ones, one code,
// across the repeated key's end, in place or not), the chunks put together
// give the one-pass result; and chunked decryption undoes chunked
// encryption for texts without code 0.

#include "cipher/CipherStream.h"
#include "cipher/KeyWordCipher.h"
#include "FuzzCheck.h"
#include "support/CipherReference.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

// Longer than the few kilobytes CipherStream repeats a short key to, so a
// key that fills its buffer alone is tried too.
constexpr std::size_t kLongestKey = 5000;

// Runs `text` through `stream` in chunks whose sizes come from `cuts`; after
// each chunk the stream must go on from the key code that follows it.
std::string chunked(cipher::CipherStream &stream, cipher::Direction direction, const std::string &text,
                    const std::string &key, std::minstd_rand &cuts)
{
    std::string out(text.size(), '\0');
    std::string inPlace = text;
    std::size_t done = 0;
    while (done < text.size()) {
        // Mostly small chunks, now and then an empty one or the whole rest.
        std::size_t n;
        switch (cuts() % 8) {
        case 0: n = 0; break;
        case 1: n = text.size() - done; break;
        default: n = std::min<std::size_t>(cuts() % 9000, text.size() - done); break;
        }
        if (cuts() % 2 == 0) {
            stream.process(text.data() + done, out.data() + done, n);
        } else {
            stream.process(inPlace.data() + done, inPlace.data() + done, n);
            std::copy_n(inPlace.data() + done, n, out.data() + done);
        }
        done += n;
        require(testsupport::keyCodesAhead(stream, direction, key.size())
                == testsupport::keyStream(key, done + key.size()).substr(done));
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const auto direction = input.ConsumeBool() ? cipher::Direction::Decrypt : cipher::Direction::Encrypt;
    const std::string key = input.ConsumeRandomLengthString(kLongestKey);
    std::minstd_rand cuts(input.ConsumeIntegral<std::uint32_t>());
    const std::string text = input.ConsumeRemainingBytesAsString();
    if (key.empty())
        return -1; // not a key the cipher takes; keep nothing from it

    cipher::CipherStream stream(direction, key);
    const std::string result = chunked(stream, direction, text, key, cuts);
    require(result == cipher::transform(direction, text, key));

    if (direction == cipher::Direction::Encrypt && text.find('\0') == std::string::npos) {
        cipher::CipherStream back(cipher::Direction::Decrypt, key);
        require(chunked(back, cipher::Direction::Decrypt, result, key, cuts) == text);
    }
    return 0;
}
