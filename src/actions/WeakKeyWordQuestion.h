#pragma once

// Whether a strong letter is to be made with a key word: one too easily
// guessed is questioned before the slow derivation starts, since a strong
// letter is no stronger than its key word.

#include "actions/ActionWidgets.h"

#include <string>

namespace actions {

// `keyWord`: the key field's Windows-1251 codes. False, with the focus in
// the key field and its key word selected, where the user chose to change
// it.
bool weakKeyWordAccepted(const ActionWidgets &widgets, const std::string &keyWord);

} // namespace actions
