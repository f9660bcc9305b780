#include "actions/CipherActions.h"

#include "actions/CipherInput.h"
#include "actions/LetterReading.h"
#include "actions/ResultOrigin.h"
#include "actions/StrongLetterActions.h"
#include "actions/WindowMessages.h"
#include "cipher/KeyWordCipher.h"
#include "commands/MessageBoxes.h"
#include "commands/RunCommand.h"
#include "commands/WaitCursor.h"
#include "dialogs/KeyRecoveryDialog.h"
#include "letter/Letter.h"
#include "panes/KeyField.h"
#include "panes/TextPane.h"
#include "strong/CipherTextKind.h"
#include "textcheck/TextLikeness.h"

#include <optional>
#include <string>
#include <utility>

CipherActions::CipherActions(const ActionWidgets &widgets)
    : QObject(widgets.window), widgets_(widgets), strongLetters_(new StrongLetterActions(widgets, strongKeyWords_))
{
    connect(strongLetters_, &StrongLetterActions::busyChanged, this, &CipherActions::busyChanged);
}

bool CipherActions::busy() const
{
    return strongLetters_->busy();
}

void CipherActions::cancelKeyDerivation()
{
    strongLetters_->cancel();
}

void CipherActions::encrypt()
{
    encryptInto(CipherForm::Raw);
}

void CipherActions::encryptLetter()
{
    encryptInto(CipherForm::Letter);
}

void CipherActions::encryptInto(CipherForm form)
{
    commands::runCommand(widgets_.window, [this, form] {
        const std::optional<actions::CipherInput> input = actions::givenTextAndKeyWord(widgets_);
        if (!input || !keyWordMayBeGivenAway(input->keyWord.text()))
            return;
        std::string result;
        {
            WaitCursor wait;
            result = cipher::transform(cipher::Direction::Encrypt, input->text, input->keyWord.text());
            if (form == CipherForm::Letter)
                result = letter::writeLetter(result, letter::LineEnd::CrLf);
        }
        widgets_.result->writeText(result);
        // After the result, which it is about; not asked, so it never stands
        // between the user and the next command.
        if (!keyWordCipherTold_) {
            keyWordCipherTold_ = true;
            commands::notice(widgets_.window, actions::messages::keyWordCipherFound());
        }
    });
}

bool CipherActions::keyWordMayBeGivenAway(const std::string &keyWord)
{
    if (!strongKeyWords_.holds(keyWord))
        return true;
    // Enter keeps the key word to itself: a strong letter read by whoever
    // finds this cipher's key cannot be taken back.
    if (commands::askYesNo(widgets_.window, actions::messages::strongLettersKeyWord(), commands::DefaultAnswer::No))
        return true;
    widgets_.keyField->setFocus();
    widgets_.keyField->selectAll();
    return false;
}

void CipherActions::decrypt()
{
    commands::runCommand(widgets_.window, [this] {
        std::optional<actions::CipherInput> input = actions::givenTextAndKeyWord(widgets_);
        if (!input)
            return;
        if (strong::cipherTextKind(input->text) == strong::CipherTextKind::StrongLetter) {
            strongLetters_->decrypt(input->text, std::move(input->keyWord));
            return;
        }
        // The right pane keeps what it had where the left one holds a
        // damaged letter: nothing in it can be trusted.
        std::string cipherText;
        if (!actions::readLetter(widgets_, input->text, [&] { cipherText = letter::cipherBytesOf(input->text); }))
            return;
        std::string result;
        {
            WaitCursor wait;
            result = cipher::transform(cipher::Direction::Decrypt, cipherText, input->keyWord.text());
        }
        widgets_.result->writeText(result);
        actions::tellResultOrigin(widgets_, actions::ResultOrigin::KeyWordCipher);
        // Shown first, so that the user sees what the warning is about; only
        // a warning, since the result may be what its writer meant.
        if (textcheck::textLikeness(result).plainlyNotText())
            commands::beepAndMessage(widgets_.window, actions::messages::notLikeText());
    });
}

void CipherActions::encryptStrong()
{
    strongLetters_->encrypt();
}

void CipherActions::recoverKey()
{
    commands::runCommand(widgets_.window, [this] {
        const std::optional<std::string> text = actions::givenText(widgets_);
        if (!text)
            return;
        // Its key is derived from the key word by a function made slow on
        // purpose, and its text says nothing about it.
        if (strong::cipherTextKind(*text) == strong::CipherTextKind::StrongLetter) {
            commands::beepAndMessage(widgets_.window, actions::messages::strongLetterNotRecoverable());
            return;
        }
        // A letter gives its key as the cipher bytes it carries, as Decrypt
        // reads it.
        std::string cipherText;
        if (!actions::readLetter(widgets_, *text, [&] { cipherText = letter::cipherBytesOf(*text); }))
            return;
        KeyRecoveryDialog dialog(cipherText, widgets_.keyField->isMasked(), widgets_.window);
        if (dialog.exec() == QDialog::Accepted)
            widgets_.keyField->writeText(dialog.key());
    });
}
