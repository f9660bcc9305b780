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

// Well-formed by now: only characters Windows-1251 lacks are replaced, and
// a byte-order mark at the start, which an editor put there, is dropped.
codepage::ConvertedText fromUtf8(const std::string &content)
{
    using codepage::Utf8ToWindows1251;
    Utf8ToWindows1251 converter(Utf8ToWindows1251::Policy::Replace, Utf8ToWindows1251::Policy::Replace,
                                Utf8ToWindows1251::ByteOrderMark::Drop);
    codepage::ConvertedText converted;
    converted.text.resize(content.size() + Utf8ToWindows1251::kMaxPending);
    std::size_t size = converter.convert(content.data(), content.size(), converted.text.data());
    size += converter.finish(converted.text.data() + size);
    converted.text.resize(size);
    converted.replaced = converter.replaced();
    return converted;
}

void offerToSave(const ActionWidgets &widgets, const std::string &content)
{
    if (!commands::askYesNo(widgets.window, messages::contentIsNotText(content.size()), commands::DefaultAnswer::Yes))
        return;
    const std::unique_ptr<QFileDialog> dialog(dialogs::makeContentSaveDialog(widgets.window));
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return;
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
        const codepage::ConvertedText converted = fromUtf8(content);
        widgets.result->writeText(converted.text);
        tellResultOrigin(widgets, ResultOrigin::StrongLetter);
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
