/*
 * Picks one of two lines for the label; callers write the pane first, because a change of its text
 * clears the label.
 */
#include "actions/ResultOrigin.h"

#include "actions/WindowMessages.h"

#include <QLabel>

namespace actions {

void tellResultOrigin(const ActionWidgets &widgets, ResultOrigin origin)
{
    widgets.resultOrigin->setText(origin == ResultOrigin::StrongLetter ? messages::decryptedFromStrongLetter()
                                                                      : messages::decryptedWithKeyWordCipher());
}

} // namespace actions
