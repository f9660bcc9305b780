// The key recovery on any bytes: a text with code 0 or none at all is
// refused, any other gives a key of a length it allows with codes 1..255,
// every position's candidates in order, and with codes fixed keeps them;
// small samples and longest lengths reach the sampled and cut paths.

#include "FuzzCheck.h"
#include "keyrecovery/KeyRecovery.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

void checkRecoveredKey(const keyrecovery::RecoveredKey &found, std::size_t longest)
{
    require(found.status == keyrecovery::Status::Ok);
    require(!found.key.empty() && found.key.size() <= longest);
    require(found.key.find('\0') == std::string::npos);
    require(found.positions.size() == found.key.size());
    for (std::size_t i = 0; i < found.positions.size(); ++i) {
        const keyrecovery::KeyPosition &position = found.positions[i];
        require(position.code == static_cast<unsigned char>(found.key[i]));
        require(position.confidence >= 0 && position.confidence <= 1);
        require(position.candidates.size() == keyrecovery::kCandidatesPerPosition);
        for (std::size_t c = 1; c < position.candidates.size(); ++c)
            require(position.candidates[c].bitsBehindBest <= position.candidates[c - 1].bitsBehindBest);
    }
    require(found.tooShort == (found.textSize < found.bytesNeeded));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    keyrecovery::Options options;
    options.maxKeyLength = input.ConsumeIntegralInRange<std::size_t>(1, 24);
    options.sampleLimit = input.ConsumeIntegralInRange<std::size_t>(1, 4096);
    const std::size_t fixedPosition = input.ConsumeIntegral<std::uint8_t>();
    const auto fixedCode = input.ConsumeIntegral<std::uint8_t>();
    const std::string text = input.ConsumeRemainingBytesAsString();

    const keyrecovery::KeyRecovery recovery(text, options);
    const keyrecovery::RecoveredKey found = recovery.recover();
    if (text.empty()) {
        require(found.status == keyrecovery::Status::Empty);
        return 0;
    }
    if (text.find('\0') != std::string::npos) {
        require(found.status == keyrecovery::Status::CodeZero && found.codeZeroOffset == text.find('\0'));
        return 0;
    }
    checkRecoveredKey(found, options.maxKeyLength);
    require(found.sampled == (found.sampleSize < text.size()));

    if (fixedCode != 0) {
        const std::size_t length = 1 + fixedPosition % options.maxKeyLength;
        const keyrecovery::RecoveredKey fixed = recovery.solve(length, {{fixedPosition % length, fixedCode}});
        checkRecoveredKey(fixed, options.maxKeyLength);
        require(fixed.key.size() == length);
        require(static_cast<unsigned char>(fixed.key[fixedPosition % length]) == fixedCode);
        require(fixed.positions[fixedPosition % length].fixed);
    }
    return 0;
}
