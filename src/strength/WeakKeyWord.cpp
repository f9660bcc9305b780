/*
 * Brings the key word's codes to the bytes the key is derived from, has their strength judged at
 * the letter's cost, and puts the judged seconds into words only when the verdict is weak.
 */
#include "strength/WeakKeyWord.h"

#include "strength/GuessingTime.h"
#include "strength/KeyWordStrength.h"
#include "strong/KeyWordForDerivation.h"
#include "strong/SecretText.h"

namespace strength {

std::optional<std::string> guessingTimeIfWeak(std::string_view keyCodes, const strong::Cost &cost)
{
    // The temporary secret lives until this whole statement ends, so its view holds during the
    // judgement and the bytes are wiped straight after it.
    const KeyWordStrength judged = keyWordStrength(strong::keyWordForDerivation(keyCodes).view(), cost);
    if (!judged.weak)
        return std::nullopt;
    return guessingTime(judged.seconds);
}

} // namespace strength
