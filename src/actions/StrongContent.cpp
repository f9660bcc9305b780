/*
 * Sends opened content, by its kind, either to the right pane or to a file the user picks. Both
 * text cases write the pane before telling the origin, because the pane's change clears that line.
 * No exception is caught here, so one thrown while converting or saving reaches the caller.
 */
#include "actions/StrongContent.h"

#include "actions/ResultOrigin.h"
#include "actions/WindowMessages.h"
#include "codepage/ConvertedText.h"
#include "codepage/Utf8ToWindows1251.h"
#include "commands/MessageBoxes.h"
#include "commands/WaitCursor.h"
#include "dialogs/FileDialogs.h"
#include "files/TextFileWriter.h"
#include "panes/TextPane.h"
#include "strong/ContentKind.h"

#include <QFileDialog>

#include <memory>

namespace actions {
namespace {

// Both questions come before the write, so a No or a cancelled dialog leaves the disk untouched,
// and the right pane isn't changed either way.
void offerToSave(const ActionWidgets &widgets, const std::string &content)
{
    if (!commands::askYesNo(widgets.window, messages::contentIsNotText(content.size()), commands::DefaultAnswer::Yes))
        return;
    const std::unique_ptr<QFileDialog> dialog(dialogs::makeContentSaveDialog(widgets.window));
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return;
    // Made only after the dialog has closed, so the wait cursor covers just the writing.
    WaitCursor wait;
    files::write(dialog->selectedFiles().first(), content);
}

} // namespace

void showStrongContent(const ActionWidgets &widgets, const std::string &content)
{
    switch (strong::contentKind(content)) {
    case strong::ContentKind::Bytes:
        offerToSave(widgets, content);
        return;
    case strong::ContentKind::Utf8Text: {
        // A byte-order mark at the start, which an editor put there, is
        // dropped; only characters Windows-1251 lacks are replaced, since the
        // content is well-formed by now.
        const codepage::ConvertedText converted =
            codepage::windows1251FromUtf8(content, '?', codepage::Utf8ToWindows1251::ByteOrderMark::Drop);
        widgets.result->writeText(converted.text);
        tellResultOrigin(widgets, ResultOrigin::StrongLetter);
        // Told last, when the converted text and its origin are already in place.
        if (converted.replaced > 0)
            commands::beepAndMessage(widgets.window,
                                     messages::charactersReplaced(converted.replaced, messages::ReplacedIn::Text));
        return;
    }
    case strong::ContentKind::Windows1251Text:
        widgets.result->writeText(content);
        tellResultOrigin(widgets, ResultOrigin::StrongLetter);
        return;
    }
}

} // namespace actions
