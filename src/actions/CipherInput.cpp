#include "actions/CipherInput.h"

#include "actions/WindowMessages.h"
#include "commands/MessageBoxes.h"
#include "panes/KeyField.h"
#include "panes/TextPane.h"

namespace actions {
namespace {

bool given(const ActionWidgets &widgets, const std::string &input, const QString &message, QWidget *field)
{
    if (!input.empty())
        return true;
    commands::beepAndMessage(widgets.window, message);
    field->setFocus();
    return false;
}

} // namespace

std::optional<std::string> givenText(const ActionWidgets &widgets)
{
    std::string text = widgets.text->readText();
    if (!given(widgets, text, messages::noText(), widgets.text))
        return std::nullopt;
    return text;
}

std::optional<CipherInput> givenTextAndKeyWord(const ActionWidgets &widgets)
{
    std::optional<std::string> text = givenText(widgets);
    if (!text)
        return std::nullopt;
    strong::SecretText keyWord(widgets.keyField->readText());
    if (!given(widgets, keyWord.text(), messages::noKeyWord(), widgets.keyField))
        return std::nullopt;
    return CipherInput{std::move(*text), std::move(keyWord)};
}

} // namespace actions
