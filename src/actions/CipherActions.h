#pragma once

// The cipher commands of the «Правка» menu: the key-word cipher's encrypt,
// decrypt and letter, finding a lost key word, and the strong letter's
// (actions/StrongLetterActions.h), which Decrypt reaches by itself when the
// left pane holds a strong letter.

#include "actions/ActionWidgets.h"
#include "strong/StrongKeyWords.h"

#include <QObject>

#include <string>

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
    void encryptLetter(); // Правка → Письмо простым шифром
    void encryptStrong(); // Правка → Надёжное письмо
    void recoverKey();    // Правка → Подобрать ключ…

signals:
    void busyChanged(bool busy);

private:
    enum class CipherForm { Raw, Letter };
    void encryptInto(CipherForm form);
    // Whether the key-word cipher may encrypt with `keyWord`: a strong
    // letter's key word is asked about first.
    bool keyWordMayBeGivenAway(const std::string &keyWord);

    ActionWidgets widgets_;
    // Declared before the strong letters' commands, which remember into it.
    strong::StrongKeyWords strongKeyWords_;
    StrongLetterActions *strongLetters_;
    // The key-word cipher's weakness is told with its first result only:
    // once a run, since the program has one main window.
    bool keyWordCipherTold_ = false;
};
