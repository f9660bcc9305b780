#include "Unit1.h"

#include "DamageMessage.h"
#include "DefaultErrorHandler.h"
#include "FileDialogs.h"
#include "FileTypeFilters.h"
#include "KeyRecoveryDialog.h"
#include "Letter.h"
#include "MessageBoxes.h"
#include "PaneFontDialog.h"
#include "PixelFontHeights.h"
#include "RussianPlural.h"
#include "TextFileReader.h"
#include "TextFileWriter.h"
#include "Unit2.h"
#include "Windows1251.h"
#include "WaitCursor.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLayout>
#include <QScreen>

namespace {

// The damage as the window says it: a sentence.
QString letterDamageSentence(const letter::LetterDamage &damage)
{
    QString message = QString::fromStdString(letter::damageMessage(damage));
    message[0] = message[0].toUpper();
    return message + u'.';
}

} // namespace

TForm1::TForm1(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setupUi(this);
    shell::applyPixelFontHeights(this);
    // Designer's menu separators carry no names of their own.
    N1->actions().at(2)->setObjectName(QStringLiteral("N13"));
    N2->actions().at(1)->setObjectName(QStringLiteral("N22"));
    // The keys each desktop system gives these commands; Designer files
    // cannot name a platform's standard key.
    N11->setShortcuts(QKeySequence::Open);
    N12->setShortcuts(QKeySequence::Save);

    // A fixed window: the client area keeps the layout's size, with the menu
    // bar above it, and the frame offers no maximise button.
    ClientArea->setFixedSize(size());
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);

    confirmedFont_ = Memo1->font();
    FontDialog1 = new PaneFontDialog(this);
    OpenDialog1 = dialogs::makeOpenDialog(this);
    openFilter_ = dialogs::fileTypesForOpen().first();
    SaveDialog1 = dialogs::makeSaveDialog(this);
    saveFilter_ = dialogs::fileTypesForSave().first();

    adjustSize();
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void TForm1::runCipher(cipher::Direction direction, CipherForm form)
{
    shell::runCommand(this, [this, direction, form] {
        const std::string text = Memo1->readText();
        if (!inputGiven(text, QStringLiteral("Введите текст для шифрования!"), Memo1))
            return;
        const std::string key = Edit1->readText();
        if (!inputGiven(key, QStringLiteral("Введите ключевое слово!"), Edit1))
            return;
        std::string result;
        try {
            WaitCursor wait;
            if (direction == cipher::Direction::Decrypt && letter::marksLetter(text)) {
                result = cipher::transform(direction, letter::readLetter(text), key);
            } else {
                result = cipher::transform(direction, text, key);
                if (form == CipherForm::Letter)
                    result = letter::writeLetter(result, letter::LineEnd::CrLf);
            }
        } catch (const letter::LetterDamage &damage) {
            // Memo2 keeps what it had: nothing in a damaged letter can be
            // trusted.
            shell::beepAndMessage(this, letterDamageSentence(damage));
            return;
        }
        Memo2->writeText(result);
    });
}

bool TForm1::inputGiven(const std::string &input, const QString &message, QWidget *field)
{
    if (!input.empty())
        return true;
    shell::beepAndMessage(this, message);
    // Where the missing input goes, so that what the user types next does
    // not land in the letter.
    field->setFocus();
    return false;
}

void TForm1::N23Click()
{
    runCipher(cipher::Direction::Encrypt);
}

void TForm1::N24Click()
{
    runCipher(cipher::Direction::Decrypt);
}

void TForm1::N25Click()
{
    runCipher(cipher::Direction::Encrypt, CipherForm::Letter);
}

void TForm1::N26Click()
{
    shell::runCommand(this, [this] {
        const std::string text = Memo1->readText();
        if (!inputGiven(text, QStringLiteral("Введите текст для шифрования!"), Memo1))
            return;
        // A letter is analysed as the cipher bytes it carries, as Decrypt
        // reads it.
        std::string cipherText;
        try {
            cipherText = letter::marksLetter(text) ? letter::readLetter(text) : text;
        } catch (const letter::LetterDamage &damage) {
            shell::beepAndMessage(this, letterDamageSentence(damage));
            return;
        }
        KeyRecoveryDialog dialog(cipherText, Edit1->isMasked(), this);
        if (dialog.exec() == QDialog::Accepted)
            Edit1->writeText(dialog.key());
    });
}

void TForm1::Button1Click()
{
    Edit1->setMasked(!Edit1->isMasked());
    Button1->setText(Edit1->isMasked() ? QStringLiteral("Показать") : QStringLiteral("Скрыть"));
}

void TForm1::N21Click()
{
    const std::optional<QFont> chosen = FontDialog1->choose(confirmedFont_);
    if (!chosen)
        return;
    confirmedFont_ = *chosen;
    Memo1->setFont(confirmedFont_);
    Memo2->setFont(confirmedFont_);
    Edit1->setFont(confirmedFont_);
}

void TForm1::N14Click()
{
    close();
}

void TForm1::N31Click()
{
    // Returns once the window is closed; until then no other window of the
    // program takes input.
    if (Form2)
        Form2->exec();
}

void TForm1::N11Click()
{
    shell::runCommand(this, [this] { openTextFile(); });
}

std::optional<TForm1::FileChoice> TForm1::runFileDialog(QFileDialog *dialog, QString &acceptedFilter)
{
    // A cancelled run leaves the next one where the last accepted run was.
    // Only a change is made: choosing a type in a save dialog also gives
    // the name shown that type's extension.
    if (dialogs::chosenFileType(dialog) != acceptedFilter)
        dialog->selectNameFilter(acceptedFilter);
    if (dialog->exec() != QDialog::Accepted)
        return std::nullopt;
    const QString path = dialog->selectedFiles().value(0);
    dialog->selectFile(path);
    acceptedFilter = dialogs::chosenFileType(dialog);
    return FileChoice{path, dialogs::encodingOfFileType(acceptedFilter)};
}

void TForm1::openTextFile()
{
    const auto choice = runFileDialog(OpenDialog1, openFilter_);
    if (!choice)
        return;
    if (choice->encoding == codepage::TextEncoding::Windows1251) {
        WaitCursor wait;
        // The file's bytes as they are: a lone CR or LF in a saved cipher
        // result is part of the text, and the panes show every kind of line
        // break.
        Memo1->writeText(files::read(choice->path, paneCapacity));
        return;
    }
    files::ConvertedText converted;
    {
        WaitCursor wait;
        converted = files::readUtf8(choice->path, paneCapacity);
        Memo1->writeText(converted.text);
    }
    if (converted.replaced > 0)
        shell::beepAndMessage(
            this, shell::russianPlural(converted.replaced,
                                QStringLiteral("%1 символ, которого нет в кодировке Windows-1251, заменён знаком «?»."),
                                QStringLiteral("%1 символа, которых нет в кодировке Windows-1251, заменены знаком «?»."),
                                QStringLiteral("%1 символов, которых нет в кодировке Windows-1251, заменены знаком «?»."))
                      .arg(converted.replaced));
}

void TForm1::N12Click()
{
    shell::runCommand(this, [this] { saveResult(); });
}

void TForm1::saveResult()
{
    const std::string result = Memo2->readText();
    if (result.empty()) {
        shell::beepAndMessage(this, QStringLiteral("Зашифрованный текст отсутствует!"));
        return;
    }
    const auto choice = chooseSaveName();
    if (!choice)
        return;
    WaitCursor wait;
    if (choice->encoding == codepage::TextEncoding::Utf8)
        files::write(choice->path, codepage::utf8FromWindows1251(result));
    else
        files::write(choice->path, result);
}

std::optional<TForm1::FileChoice> TForm1::chooseSaveName()
{
    auto choice = runFileDialog(SaveDialog1, saveFilter_);
    if (!choice || choice->path.isEmpty())
        return std::nullopt;
    if (!choice->path.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive))
        choice->path += QStringLiteral(".txt");
    const QFileInfo target(choice->path);
    if (target.exists() && !target.isDir()
        && !shell::askYesNo(this, QStringLiteral("Файл «%1» уже существует. Заменить его?").arg(target.fileName())))
        return std::nullopt;
    return choice;
}
