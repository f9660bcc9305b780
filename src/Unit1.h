#pragma once

// The main window: the text at the left (Memo1), the result at the right
// (Memo2), the key word below (Edit1), and the menu that reaches every
// command. Its controls are laid out in Unit1.ui; the handlers here hold the
// behaviour.

#include "ui_Unit1.h"

#include "KeyWordCipher.h"
#include "TextEncoding.h"

#include <QFont>
#include <QMainWindow>

#include <cstddef>
#include <optional>

class QFileDialog;
class QFontDialog;
class TForm2;

class TForm1 : public QMainWindow, public Ui::TForm1 {
    Q_OBJECT

public:
    // The largest text a pane takes from a file: 4 MiB, the largest size at
    // which every step below still answers within about 2.5 seconds on a
    // quiet 2-core development machine (up to half as long again while other
    // work runs on it); from 8 MiB on, opening a text or typing into a
    // one-line text takes 5 seconds and more. Seconds until the pane is
    // painted, idle wrapping included, for one line / lines of 70 characters:
    //
    //   MiB   open            type at the end   Encrypt
    //     1    0.60 /  0.56     0.59 / 0.02      0.14 /  0.15
    //     2    1.16 /  1.04     1.15 / 0.04      0.32 /  0.32
    //     4    2.43 /  2.08     2.30 / 0.07      0.93 /  0.79
    //     8    4.98 /  4.09     5.05 / 0.14      1.92 /  1.94
    //    16   12.69 /  8.54    18.79 / 0.28      9.02 /  5.72
    //    32   31.13 / 17.70    35.02 / 0.57     18.09 / 20.29
    //    64   80.86 / 34.20   133.74 / 1.13     59.12 / 71.56
    //
    // Jumping to the end or the start stays under 0.6 s up to 8 MiB; 64 MiB
    // takes 2.9 GB of memory. Nearly all of the time is the editing component
    // laying out wrapped lines. Measured headless with
    //   <build>/bench/pane_capacity_bench 1 2 3 4 8 16 32 64
    static constexpr std::size_t paneCapacity = std::size_t{4} << 20;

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
    struct FileChoice {
        QString path;
        TextEncoding encoding;
    };

    // Runs a file dialog; it starts with the name and file type of its last
    // accepted run, which is `acceptedFilter`'s job to keep.
    static std::optional<FileChoice> runFileDialog(QFileDialog *dialog, QString &acceptedFilter);
    void runCipher(cipher::Direction direction);
    void openTextFile();
    void saveResult();
    std::optional<FileChoice> chooseSaveName();

    TForm2 *Form2 = nullptr;
    QFont confirmedFont_;
    QString openFilter_;
    QString saveFilter_;
};
