#include "actions/WeakKeyWordQuestion.h"

#include "actions/WindowMessages.h"
#include "codepage/Windows1251.h"
#include "commands/MessageBoxes.h"
#include "commands/WaitCursor.h"
#include "panes/KeyField.h"
#include "strength/GuessingTime.h"
#include "strength/KeyWordStrength.h"
#include "strong/SecretText.h"

namespace actions {

bool weakKeyWordAccepted(const ActionWidgets &widgets, const std::string &keyWord)
{
    const strength::KeyWordStrength judged = [&keyWord] {
        WaitCursor wait;
        return strength::keyWordStrength(strong::SecretText(codepage::utf8FromWindows1251(keyWord)).view());
    }();
    if (!judged.weak)
        return true;
    // Enter keeps the letter unmade: a key word is cheap to change now and
    // impossible to strengthen once the letter is sent.
    const bool accepted =
        commands::askYesNo(widgets.window,
                           messages::weakKeyWord(QString::fromStdString(strength::guessingTime(judged.seconds))),
                           commands::DefaultAnswer::No);
    if (!accepted)
        widgets.keyField->setFocus();
    return accepted;
}

} // namespace actions
