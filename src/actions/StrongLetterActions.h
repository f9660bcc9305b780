#pragma once

// The strong letter's commands: making one of the left pane's text and
// reading one back, each with its key derived off the interface thread
// (actions/KeyDerivation.h). While a key is derived the window holds its
// other commands back (busyChanged), since the command waiting for the key
// has yet to put its result into the right pane.

#include "actions/ActionWidgets.h"

#include "strong/SecretText.h"

#include <QObject>

#include <string>

class KeyDerivation;

namespace strong {
class StrongKeyWords;
}

class StrongLetterActions : public QObject {
    Q_OBJECT

public:
    // Each key word a letter is made or read with is remembered in
    // `keyWords`, which outlives the commands.
    StrongLetterActions(const ActionWidgets &widgets, strong::StrongKeyWords &keyWords);

    bool busy() const;

    // Правка → Надёжное письмо: a strong letter of the text into the
    // right pane, after questioning a weak key word.
    void encrypt();

    // Decrypts the strong letter `text` with `keyWord` (Windows-1251
    // codes) into the right pane (actions/StrongContent.h: content that is
    // no text is offered to be saved instead). Damage, a bad header and a
    // wrong key word are told, and the right pane keeps what it had.
    void decrypt(const std::string &text, strong::SecretText keyWord);

    // Stops waiting for the key being derived: the command that waits for it
    // writes nothing, and the window's commands come back.
    void cancel();

signals:
    void busyChanged(bool busy);

private:
    ActionWidgets widgets_;
    strong::StrongKeyWords &keyWords_;
    KeyDerivation *keyDerivation_;
};
