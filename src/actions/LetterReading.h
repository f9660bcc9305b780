#pragma once

// Reading a letter out of the left pane, for every command that reads one:
// a letter damaged on its way is told with its place selected in the pane,
// a strong letter that cannot be read with its reason, and the command does
// not go on, since nothing in such a letter can be trusted.

#include "actions/ActionWidgets.h"

#include "strong/StrongFailure.h"

#include <functional>
#include <string>

namespace actions {

// Runs `read` on the pane's `text` under the wait cursor; false, after
// telling the user, where it found the letter damaged or unreadable.
bool readLetter(const ActionWidgets &widgets, const std::string &text, const std::function<void()> &read);

// Tells why a strong letter or file cannot be read.
void tellStrongFailure(const ActionWidgets &widgets, const strong::StrongFailure &failure);

} // namespace actions
