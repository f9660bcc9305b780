#pragma once

// What a cipher command starts from: the left pane's text and the key word.
// Where one is missing the user is told which, and the focus goes where it
// is to be typed, so that what they type next does not land in the letter.

#include "actions/ActionWidgets.h"

#include "strong/SecretText.h"

#include <optional>
#include <string>

namespace actions {

struct CipherInput {
    std::string text;    // Windows-1251 codes
    strong::SecretText keyWord; // Windows-1251 codes, wiped when given up
};

// The left pane's text; nothing, after saying so, where it is empty.
std::optional<std::string> givenText(const ActionWidgets &widgets);

// The text and the key word; nothing, after saying which is missing.
std::optional<CipherInput> givenTextAndKeyWord(const ActionWidgets &widgets);

} // namespace actions
