#pragma once

// A strong letter's text, once its key has opened it, put where the user
// can read it: its content says in no field what it is, so it is told by
// strong::contentKind. A Windows-1251 text goes into the right pane as it
// is, a UTF-8 text (kloverin-cli's of a file saved in UTF-8) converted as
// Open converts a UTF-8 file; content that is no text (a code 0: a photo,
// an archive) is never cut to fit a pane: the user is told what it is and
// may save it to a file, byte for byte.

#include "actions/ActionWidgets.h"

#include <string>

namespace actions {

void showStrongContent(const ActionWidgets &widgets, const std::string &content);

} // namespace actions
