#pragma once

// The main window: the text at the left (Memo1), the result at the right
// (Memo2), the key word below (Edit1), and the menu that reaches every
// command. Its controls are laid out in Unit1.ui; the handlers here hold the
// behaviour.

#include "ui_Unit1.h"

#include "KeyWordCipher.h"

#include <QFont>
#include <QMainWindow>

#include <cstddef>

class QFileDialog;
class QFontDialog;
class TForm2;

class TForm1 : public QMainWindow, public Ui::TForm1 {
    Q_OBJECT

public:
    // The largest text a pane takes from a file: the window still answers
    // within a few seconds with a text of this size in a pane.
    static constexpr std::size_t paneCapacity = 32u << 20;

    explicit TForm1(QWidget *parent = nullptr);

    void setAboutWindow(TForm2 *aboutWindow) { Form2 = aboutWindow; }

    QFontDialog *FontDialog1;
    QFileDialog *OpenDialog1;
    QFileDialog *SaveDialog1;

public slots:
    void N11Click();
    void N12Click();
    void N14Click();
    void N21Click();
    void N23Click();
    void N24Click();
    void N31Click();
    void Button1Click();

private:
    void runCipher(cipher::Direction direction);
    void openTextFile();
    void saveResult();
    QString chooseSaveName();

    TForm2 *Form2 = nullptr;
    QFont confirmedFont_;
};
