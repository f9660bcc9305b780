#pragma once

// The main window: the text at the left (Memo1), the result at the right
// (Memo2), the key word below (Edit1), and the menu that reaches every
// command. Its controls are laid out in Unit1.ui; the handlers here hold the
// behaviour.

#include "ui_Unit1.h"

#include "cipher/KeyWordCipher.h"
#include "codepage/TextEncoding.h"
#include "dialogs/FileChoice.h"
#include "letter/LetterFailure.h"

#include <QFont>
#include <QMainWindow>

#include <cstddef>
#include <optional>
#include <string>

class FileDrops;
class KeyDerivation;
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
    void N11Click();    // Файл → Открыть
    void N12Click();    // Файл → Сохранить
    void N14Click();    // Файл → Выход
    void N21Click();    // Правка → Шрифт текста
    void N23Click();    // Правка → Шифровать
    void N24Click();    // Правка → Дешифровать
    void N25Click();    // Правка → Шифровать для письма
    void N26Click();    // Правка → Подобрать ключ…
    void N27Click();    // Правка → Шифровать надёжно
    void N31Click();    // Справка → О программе
    void Button1Click(); // «Показать» / «Скрыть» under the key field

protected:
    // Refused while a strong letter's key is being derived: the command
    // waiting for it still has to put its result into Memo2.
    void closeEvent(QCloseEvent *event) override;

private:
    enum class CipherForm { Raw, Letter };
    // Encrypts or decrypts Memo1 into Memo2. Encrypting writes `form`;
    // decrypting reads the letter form by itself where Memo1 holds a letter.
    void runCipher(cipher::Direction direction, CipherForm form = CipherForm::Raw);
    // False, after saying `message` and putting the focus into `field`,
    // where `input` is empty.
    bool inputGiven(const std::string &input, const QString &message, QWidget *field);
    // Memo1's text and the key word into `text` and `keyWord`; false, after
    // saying which is missing, where either is empty.
    bool textAndKeyWordGiven(std::string &text, std::string &keyWord);
    // Whether a strong letter is to be made with `keyWord` (the key field's
    // Windows-1251 codes): a key word too easily guessed is questioned
    // before the slow derivation starts, since a strong letter is no
    // stronger than its key word. False where the user chose to change it.
    bool strongKeyWordAccepted(const std::string &keyWord);
    // Decrypts the strong letter `text` into Memo2 once its key is derived
    // off the interface thread; damage, a bad header and a wrong key word are
    // told, and Memo2 keeps what it had.
    void decryptStrongLetter(const std::string &text, std::string keyWord);
    // While a key is derived every menu command is disabled and a drop
    // refused, so that none runs twice or on half-done state.
    void holdCommands(bool held);
    // The cipher bytes `text` (Memo1's) carries: a letter's, or the text
    // itself; nothing, after selecting the damaged place in Memo1 and saying
    // what is wrong, where it holds a damaged letter.
    std::optional<std::string> cipherBytesOf(const std::string &text);
    // Selects the place of `failure` in Memo1's `text` and says what is
    // wrong: the same for a key-word letter and a strong one.
    void tellLetterFailure(const std::string &text, const letter::LetterFailure &failure);
    void openTextFile();
    void loadFile(const QString &path, codepage::TextEncoding encoding);
    void tellTextCutAtCodeZero();
    void saveResult();
    std::optional<dialogs::FileChoice> chooseSaveName();

    TForm2 *Form2 = nullptr;
    FileDrops *fileDrops_;
    KeyDerivation *keyDerivation_;
    QFont confirmedFont_;
    QString openFilter_;
    QString saveFilter_;
};
