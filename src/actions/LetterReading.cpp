#include "actions/LetterReading.h"

#include "actions/WindowMessages.h"
#include "commands/MessageBoxes.h"
#include "commands/WaitCursor.h"
#include "letter/Letter.h"
#include "letter/LetterFailure.h"
#include "panes/TextPane.h"

#include <optional>

namespace actions {
namespace {

void tellLetterFailure(const ActionWidgets &widgets, const std::string &text, const letter::LetterFailure &failure)
{
    // Shown rather than only counted: the pane wraps long lines and numbers
    // none, and the damage may be a character the user cannot tell from the
    // right one.
    const std::optional<std::size_t> place = letter::failurePlace(text, failure);
    if (place)
        widgets.text->selectCodes(*place, failure.kind() == letter::LetterFailure::Kind::LetterTooFar
                                              ? letter::kLetterMark.size()
                                              : 1);
    commands::beepAndWarning(widgets.window,
                             messages::letterFailure(failure) + (place ? messages::placeSelected() : QString()));
    if (place)
        widgets.text->setFocus();
}

} // namespace

bool readLetter(const ActionWidgets &widgets, const std::string &text, const std::function<void()> &read)
{
    try {
        WaitCursor wait;
        read();
        return true;
    } catch (const letter::LetterFailure &failure) {
        tellLetterFailure(widgets, text, failure);
    } catch (const strong::StrongFailure &failure) {
        tellStrongFailure(widgets, failure);
    }
    return false;
}

void tellStrongFailure(const ActionWidgets &widgets, const strong::StrongFailure &failure)
{
    commands::beepAndMessage(widgets.window, messages::strongFailure(failure));
}

} // namespace actions
