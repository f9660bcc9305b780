#include "actions/WeakKeyWordQuestion.h"

#include "actions/WindowMessages.h"
#include "commands/MessageBoxes.h"
#include "commands/WaitCursor.h"
#include "panes/KeyField.h"
#include "strength/WeakKeyWord.h"

#include <optional>

namespace actions {

bool weakKeyWordAccepted(const ActionWidgets &widgets, const std::string &keyWord)
{
    const std::optional<std::string> guessingTime = [&keyWord] {
        WaitCursor wait;
        return strength::guessingTimeIfWeak(keyWord);
    }();
    if (!guessingTime)
        return true;
    // Enter keeps the letter unmade: a key word is cheap to change now and
    // impossible to strengthen once the letter is sent.
    const bool accepted =
        commands::askYesNo(widgets.window,
                           messages::weakKeyWord(QString::fromStdString(*guessingTime)),
                           commands::DefaultAnswer::No);
    // Selected, so that the better key word typed replaces the weak one
    // instead of being added to it.
    if (!accepted) {
        widgets.keyField->setFocus();
        widgets.keyField->selectAll();
    }
    return accepted;
}

} // namespace actions
