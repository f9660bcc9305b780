#include "actions/FileActions.h"

#include "actions/PaneFileReading.h"
#include "actions/WindowMessages.h"
#include "commands/MessageBoxes.h"
#include "commands/RunCommand.h"
#include "commands/WaitCursor.h"
#include "dialogs/FileTypeFilters.h"
#include "files/EscapedName.h"
#include "files/TextFileWriter.h"
#include "panes/TextPane.h"
#include "platform/FileNames.h"

#include <QFileInfo>

#include <cstdint>

FileActions::FileActions(const ActionWidgets &widgets, QFileDialog *openDialog, QFileDialog *saveDialog)
    : QObject(widgets.window),
      widgets_(widgets),
      openDialog_(openDialog),
      saveDialog_(saveDialog),
      openFilter_(dialogs::fileTypesForOpen().first()),
      saveFilter_(dialogs::fileTypesForSave().first())
{
}

void FileActions::open()
{
    commands::runCommand(widgets_.window, [this] {
        const auto choice = dialogs::runFileDialog(openDialog_, openFilter_);
        if (choice)
            load(platform::fileNameOnDisk(choice->path), choice->encoding);
    });
}

void FileActions::openFiles(const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    if (held_) {
        commands::beepAndMessage(widgets_.window, actions::messages::dropWhileDeriving());
        return;
    }
    commands::runCommand(widgets_.window,
                         [this, &paths] { load(paths.first(), codepage::TextEncoding::Windows1251); });
    if (paths.size() > 1)
        commands::beepAndMessage(widgets_.window,
                                 actions::messages::onlyFirstFileOpened(
                                     std::uint64_t(paths.size()), files::escapedName(QFileInfo(paths.first()).fileName())));
}

void FileActions::load(const QString &path, codepage::TextEncoding encoding)
{
    const codepage::ConvertedText loaded = actions::readForPane(path, encoding, TextPane::kCapacity, [this, &path] {
        // Enter reads it as UTF-8: the rule that asks is not met by cipher
        // texts (codepage/EncodingEvidence.h), so the bytes as they are would
        // be the letter's characters garbled.
        return commands::askYesNo(widgets_.window,
                                  actions::messages::looksLikeUtf8(files::escapedName(QFileInfo(path).fileName())),
                                  commands::DefaultAnswer::Yes);
    });
    {
        WaitCursor wait;
        // One step, so that Undo brings back a draft the file replaced.
        widgets_.text->replaceText(loaded.text);
    }
    if (loaded.codeZeroOffset)
        commands::beepAndMessage(widgets_.window, actions::messages::textCutAtByte(*loaded.codeZeroOffset));
    if (loaded.replaced > 0)
        commands::beepAndMessage(widgets_.window, actions::messages::charactersReplaced(
                                                      loaded.replaced, actions::messages::ReplacedIn::Text));
}

void FileActions::save()
{
    commands::runCommand(widgets_.window, [this] {
        const std::string result = widgets_.result->readText();
        if (result.empty()) {
            commands::beepAndMessage(widgets_.window, actions::messages::noResult());
            return;
        }
        const auto choice = chooseSaveName();
        if (!choice)
            return;
        WaitCursor wait;
        files::write(choice->path, result, choice->encoding);
    });
}

std::optional<dialogs::FileChoice> FileActions::chooseSaveName()
{
    auto choice = dialogs::runFileDialog(saveDialog_, saveFilter_);
    if (!choice || choice->path.isEmpty())
        return std::nullopt;
    const std::optional<QString> name = dialogs::confirmedSaveName(widgets_.window, choice->path);
    if (!name)
        return std::nullopt;
    choice->path = *name;
    return choice;
}
