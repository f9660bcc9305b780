#pragma once

// The main window: the text at the left (Memo1), the result at the right
// (Memo2) with what it was decrypted from under it (Label4), the key word
// below (Edit1), and the menu that reaches every command. Its controls are laid out in Unit1.ui; each command's policy
// lives in actions/, and the handlers here only hand the menu's choice on.

#include "ui_Unit1.h"

#include <QFont>
#include <QMainWindow>

class CipherActions;
class FileActions;
class FileDrops;
class QFileDialog;
class PaneFontDialog;
class TForm2;

class TForm1 : public QMainWindow, public Ui::TForm1 {
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);

    void setAboutWindow(TForm2 *aboutWindow) { Form2 = aboutWindow; }

    // Opens a file handed to the program from outside the menu (the command
    // line, a drop) as Open does with its first file type; of several files,
    // the first, and the user is told so.
    void openFiles(const QStringList &paths);

    PaneFontDialog *FontDialog1;
    QFileDialog *OpenDialog1;
    QFileDialog *SaveDialog1;

public slots:
    void N11Click();    // Файл → Открыть
    void N12Click();    // Файл → Сохранить
    void N14Click();    // Файл → Выход
    void N21Click();    // Правка → Шрифт текста
    void N23Click();    // Правка → Шифровать
    void N24Click();    // Правка → Дешифровать
    void N25Click();    // Правка → Письмо простым шифром
    void N26Click();    // Правка → Подобрать ключ…
    void N27Click();    // Правка → Надёжное письмо
    void N31Click();    // Справка → О программе
    void Button1Click(); // «Показать» / «Скрыть» under the key field

protected:
    // Closing while a strong letter's key is being derived stops waiting
    // for it: the window goes, and the result with it.
    void closeEvent(QCloseEvent *event) override;

private:
    // While a key is derived every menu command is disabled and a drop
    // refused, so that none runs twice or on half-done state.
    void holdCommands(bool held);

    TForm2 *Form2 = nullptr;
    FileDrops *fileDrops_;
    CipherActions *cipherActions_;
    FileActions *fileActions_;
    QFont confirmedFont_;
};
