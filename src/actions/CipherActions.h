#pragma once

// The cipher commands of the «Правка» menu: the key-word cipher's encrypt,
// decrypt and letter, finding a lost key word, and the strong letter's
// (actions/StrongLetterActions.h), which Decrypt reaches by itself when the
// left pane holds a strong letter.

#include "actions/ActionWidgets.h"

#include <QObject>

class StrongLetterActions;

class CipherActions : public QObject {
    Q_OBJECT

public:
    explicit CipherActions(const ActionWidgets &widgets);

    // Whether a strong letter's key is being derived: the window then holds
    // back its commands and a drop.
    bool busy() const;
    // Stops waiting for it: nothing is written (StrongLetterActions::cancel).
    void cancelKeyDerivation();

    void encrypt();       // Правка → Шифровать
    void decrypt();       // Правка → Дешифровать: a letter, strong or not, by itself
    void encryptLetter(); // Правка → Шифровать для письма
    void encryptStrong(); // Правка → Шифровать надёжно
    void recoverKey();    // Правка → Подобрать ключ…

signals:
    void busyChanged(bool busy);

private:
    enum class CipherForm { Raw, Letter };
    void encryptInto(CipherForm form);

    ActionWidgets widgets_;
    StrongLetterActions *strongLetters_;
};
