#pragma once

// A letter that kloverin-cli wrote, put through what mail and messengers do
// to letters without harm: decrypt must give the text back every time.

#include <string>

namespace clitest {

void expectDecryptsAfterHarmlessChanges(const std::string &letter, const std::string &text,
                                        const std::string &keyFile);

} // namespace clitest
