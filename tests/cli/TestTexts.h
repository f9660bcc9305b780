#pragma once

// Key words, texts and a message for the command's tests.

#include "support/Windows1251.h"

#include <cstddef>
#include <random>
#include <string>

namespace clitest {

// A Windows-1251 key word of codes 1..255 except LF and CR, which would end
// the key file's first line early.
std::string randomKey(std::mt19937 &random, std::size_t size);

using testsupport::windows1251;

// What decrypt says on standard error after every decryption with the
// key-word cipher.
inline const std::string kKeyWordCipherNotChecked =
    "kloverin-cli: это не надёжное письмо: текст расшифрован старым шифром по ключевому слову, его подлинность не "
    "проверена (decrypt --strong принимает только надёжные письма и файлы)\n";

} // namespace clitest
