#pragma once

// The widgets of the main window the commands work on, handed to each
// command's room so that none of them needs the window itself.

class KeyField;
class QLabel;
class QWidget;
class TextPane;

struct ActionWidgets {
    QWidget *window;   // where boxes stand and a failure is shown
    TextPane *text;    // Memo1: the text, or the cipher text to decrypt
    TextPane *result;  // Memo2: what a command made
    KeyField *keyField; // Edit1
    QLabel *resultOrigin; // Label4, under Memo2: what its text was decrypted from
};
