#include "Unit1.h"

#include "DamageMessage.h"
#include "DefaultErrorHandler.h"
#include "EncodingEvidence.h"
#include "FileDialogs.h"
#include "FileDrops.h"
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
#include "Utf16.h"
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
    // Queued: a box inside a drop would hold up the drag source until it closes.
    for (TextPane *pane : {Memo1, Memo2})
        connect(pane, &TextPane::textCutAtCodeZero, this, &TForm1::tellTextCutAtCodeZero, Qt::QueuedConnection);
    connect(Edit1, &KeyField::textCutAtCodeZero, this, &TForm1::tellTextCutAtCodeZero, Qt::QueuedConnection);
    // A file dropped anywhere in the client area: on a pane, the key field,
    // a label or between them.
    fileDrops_ = new FileDrops(this);
    for (QWidget *target : {ClientArea, Memo1->viewport(), Memo2->viewport(), static_cast<QWidget *>(Edit1)})
        fileDrops_->watch(target);
    connect(fileDrops_, &FileDrops::filesDropped, this, &TForm1::openFiles);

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
            if (direction == cipher::Direction::Decrypt) {
                result = cipher::transform(direction, letter::cipherBytesOf(text), key);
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
            cipherText = letter::cipherBytesOf(text);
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
    if (choice)
        loadFile(choice->path, choice->encoding);
}

void TForm1::openFiles(const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    shell::runCommand(this, [this, &paths] { loadFile(paths.first(), codepage::TextEncoding::Windows1251); });
    if (paths.size() > 1)
        shell::beepAndMessage(this, shell::russianPlural(std::uint64_t(paths.size()),
                                                         QStringLiteral("Открыт только первый из %1 файла: «%2»."),
                                                         QStringLiteral("Открыт только первый из %1 файлов: «%2»."),
                                                         QStringLiteral("Открыт только первый из %1 файлов: «%2»."))
                                        .arg(paths.size())
                                        .arg(QFileInfo(paths.first()).fileName()));
}

void TForm1::loadFile(const QString &path, codepage::TextEncoding encoding)
{
    files::ConvertedText loaded;
    if (encoding == codepage::TextEncoding::Windows1251) {
        loaded = readAsWindows1251(path);
    } else {
        WaitCursor wait;
        loaded = encoding == codepage::TextEncoding::Utf8 ? files::readUtf8(path, paneCapacity)
                                                          : files::readUtf16(path, paneCapacity);
    }
    {
        WaitCursor wait;
        // One step, so that Undo brings back a draft the file replaced.
        Memo1->replaceText(loaded.text);
    }
    if (loaded.codeZeroOffset)
        shell::beepAndMessage(
            this, QStringLiteral("Текст обрезан на байте %1 (счёт с нуля): там в файле код 0, которого окно не может "
                                 "показать. Остальная часть файла не открыта.")
                      .arg(*loaded.codeZeroOffset));
    if (loaded.replaced > 0)
        shell::beepAndMessage(
            this, shell::russianPlural(loaded.replaced,
                                QStringLiteral("%1 символ, которого нет в кодировке Windows-1251, заменён знаком «?»."),
                                QStringLiteral("%1 символа, которых нет в кодировке Windows-1251, заменены знаком «?»."),
                                QStringLiteral("%1 символов, которых нет в кодировке Windows-1251, заменены знаком «?»."))
                      .arg(loaded.replaced));
}

files::ConvertedText TForm1::readAsWindows1251(const QString &path)
{
    files::ConvertedText loaded;
    codepage::EncodingEvidence evidence;
    {
        WaitCursor wait;
        // The file's bytes as they are: a lone CR or LF in a saved cipher
        // result is part of the text, and the panes show every kind of line
        // break.
        loaded.text = files::read(path, paneCapacity);
        evidence = codepage::encodingEvidence(loaded.text);
    }
    // Read otherwise only where the bytes leave no doubt (EncodingEvidence.h);
    // a UTF-8 letter only if the user says so, since the bytes as they are
    // may still be a cipher text.
    if (evidence == codepage::EncodingEvidence::Utf16) {
        WaitCursor wait;
        return files::fromUtf16(path, loaded.text, paneCapacity);
    }
    if (evidence == codepage::EncodingEvidence::Utf8
        && shell::askYesNo(this, QStringLiteral("Файл «%1» похож на текст в кодировке UTF-8. Открыть его как UTF-8?\n\n"
                                                "«Нет» откроет его байт в байт, как текст Windows-1251 (так "
                                                "открывается шифрованный текст).")
                                     .arg(QFileInfo(path).fileName()))) {
        WaitCursor wait;
        return files::fromUtf8(path, loaded.text, paneCapacity);
    }
    if (const std::size_t zero = loaded.text.find('\0'); zero != std::string::npos)
        loaded.codeZeroOffset = zero;
    return loaded;
}

void TForm1::tellTextCutAtCodeZero()
{
    shell::beepAndMessage(this, QStringLiteral("Вставленный текст обрезан на символе с кодом 0, которого окно не может "
                                               "показать: остальная его часть не вставлена."));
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
    switch (choice->encoding) {
    case codepage::TextEncoding::Utf8:
        files::write(choice->path, codepage::utf8FromWindows1251(result));
        break;
    case codepage::TextEncoding::Utf16:
        // With the byte-order mark, as Notepad saves "Unicode".
        files::write(choice->path, codepage::utf16FromWindows1251(result));
        break;
    case codepage::TextEncoding::Windows1251:
        files::write(choice->path, result);
        break;
    }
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
