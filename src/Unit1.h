#pragma once

// The main window: the text at the left (Memo1), the result at the right
// (Memo2), the key word below (Edit1), and the menu that reaches every
// command. Its controls are laid out in Unit1.ui; the handlers here hold the
// behaviour.

#include "ui_Unit1.h"

#include "KeyWordCipher.h"
#include "TextEncoding.h"
#include "TextFileReader.h"

#include <QFont>
#include <QMainWindow>

#include <cstddef>
#include <optional>

class FileDrops;
class QFileDialog;
class PaneFontDialog;
class TForm2;

class TForm1 : public QMainWindow, public Ui::TForm1 {
    Q_OBJECT

public:
    // The largest text a pane takes from a file; why 4 MiB: docs/pane-capacity.md.
    static constexpr std::size_t paneCapacity = std::size_t{4} << 20;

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
    void N11Click();
    void N12Click();
    void N14Click();
    void N21Click();
    void N23Click();
    void N24Click();
    void N25Click();
    void N26Click();
    void N31Click();
    void Button1Click();

private:
    struct FileChoice {
        QString path;
        codepage::TextEncoding encoding;
    };

    // Runs a file dialog; it starts with the name and file type of its last
    // accepted run, which is `acceptedFilter`'s job to keep.
    static std::optional<FileChoice> runFileDialog(QFileDialog *dialog, QString &acceptedFilter);
    enum class CipherForm { Raw, Letter };
    // Encrypts or decrypts Memo1 into Memo2. Encrypting writes `form`;
    // decrypting reads the letter form by itself where Memo1 holds a letter.
    void runCipher(cipher::Direction direction, CipherForm form = CipherForm::Raw);
    // False, after saying `message` and putting the focus into `field`,
    // where `input` is empty.
    bool inputGiven(const std::string &input, const QString &message, QWidget *field);
    void openTextFile();
    void loadFile(const QString &path, codepage::TextEncoding encoding);
    files::ConvertedText readAsWindows1251(const QString &path);
    void tellTextCutAtCodeZero();
    void saveResult();
    std::optional<FileChoice> chooseSaveName();

    TForm2 *Form2 = nullptr;
    FileDrops *fileDrops_;
    QFont confirmedFont_;
    QString openFilter_;
    QString saveFilter_;
};
