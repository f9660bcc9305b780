#pragma once

// What the user reads before a key is derived at a cost above the default
// (strong::costAboveDefault): its memory and about how long it takes, in
// Russian, for the window and kloverin-cli alike, so that both say it in
// the same words.

#include "strong/Cost.h"
#include "strong/FailureMessage.h"

#include <string>

namespace strong {

// «ключ этого файла дороже обычного: 512 МиБ памяти и 4 прохода, его
// получение займёт около 3 секунд»; the seconds are
// expectedDerivationMilliseconds', rounded, at least 1.
std::string costNotice(const Cost &cost, StrongForm form);

} // namespace strong
