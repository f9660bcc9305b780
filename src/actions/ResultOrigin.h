#pragma once

// What the right pane's text was decrypted from, told on the line under it
// without a box: a strong letter, whose key vouched for every chunk, or the
// key-word cipher, which vouches for nothing (a strong letter changed to
// look like an old one decrypts with it too, into garbage). The line is
// cleared whenever the pane's text changes otherwise (the window connects
// it), so that it never speaks of a text that is no longer there.

#include "actions/ActionWidgets.h"

namespace actions {

enum class ResultOrigin { StrongLetter, KeyWordCipher };

// After the decrypted text was written into the right pane.
void tellResultOrigin(const ActionWidgets &widgets, ResultOrigin origin);

} // namespace actions
