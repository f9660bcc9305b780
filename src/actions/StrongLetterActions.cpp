/*
 * Each command runs in two halves around one shared KeyDerivation: the first gathers and checks
 * the input and starts the derivation, and the second, a lambda, takes the derived key and fills
 * the right pane. What the second half needs is moved or copied into the lambda, since the locals
 * of the first are gone by then.
 */
#include "actions/StrongLetterActions.h"

#include "actions/CipherInput.h"
#include "actions/KeyDerivation.h"
#include "actions/LetterReading.h"
#include "actions/StrongContent.h"
#include "actions/WeakKeyWordQuestion.h"
#include "commands/RunCommand.h"
#include "panes/TextPane.h"
#include "strong/Cost.h"
#include "strong/StrongFailure.h"
#include "strong/StrongKeyWords.h"
#include "strong/StrongLetter.h"

#include <optional>
#include <utility>

StrongLetterActions::StrongLetterActions(const ActionWidgets &widgets, strong::StrongKeyWords &keyWords)
    : QObject(widgets.window), widgets_(widgets), keyWords_(keyWords), keyDerivation_(new KeyDerivation(widgets.window))
{
    connect(keyDerivation_, &KeyDerivation::busyChanged, this, &StrongLetterActions::busyChanged);
}

bool StrongLetterActions::busy() const
{
    return keyDerivation_->busy();
}

void StrongLetterActions::encrypt()
{
    commands::runCommand(widgets_.window, [this] {
        std::optional<actions::CipherInput> input = actions::givenTextAndKeyWord(widgets_);
        if (!input || !actions::weakKeyWordAccepted(widgets_, input->keyWord.text()))
            return;
        // Hashed here because the key word is moved into the derivation just below.
        keyWords_.remember(keyWords_.hashOf(input->keyWord.view()));
        // One header serves both the derivation and the letter, so the letter states the very
        // parameters its key was made with.
        const strong::StrongHeader header = strong::newHeader(strong::kDefaultCost);
        keyDerivation_->start(std::move(input->keyWord), header,
                              [this, text = std::move(input->text), header](std::shared_ptr<const strong::DerivedKey> key) {
                                  widgets_.result->writeText(
                                      strong::writeStrongLetter(text, std::move(key), header, letter::LineEnd::CrLf));
                              });
    });
}

void StrongLetterActions::cancel()
{
    keyDerivation_->cancel();
}

void StrongLetterActions::decrypt(const std::string &text, strong::SecretText keyWord)
{
    // Filled inside the callback; readLetter returning true is what makes the dereferences below
    // valid.
    std::optional<strong::StrongLetterContent> sealed;
    if (!actions::readLetter(widgets_, text, [&] { sealed = strong::readStrongLetterContent(text); }))
        return;
    // Copied out first, because `sealed` is moved into the lambda in the same call that passes the
    // header.
    const strong::StrongHeader header = sealed->header;
    // Remembered once it opens the letter: a mistyped one is no strong
    // letter's key word.
    const strong::StrongKeyWords::Hash tried = keyWords_.hashOf(keyWord.view());
    keyDerivation_->start(std::move(keyWord), header,
                          [this, sealed = std::move(*sealed), tried](std::shared_ptr<const strong::DerivedKey> key) {
                              std::string content;
                              // A wrong key word shows up only here; returning at once keeps it
                              // from being remembered and leaves the right pane as it was.
                              try {
                                  content = strong::openStrongContent(sealed, std::move(key));
                              } catch (const strong::StrongFailure &failure) {
                                  actions::tellStrongFailure(widgets_, failure);
                                  return;
                              }
                              keyWords_.remember(tried);
                              actions::showStrongContent(widgets_, content);
                          });
}
