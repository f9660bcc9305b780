#include "Unit1.h"

#include "application/FileDrops.h"
#include "application/PixelFontHeights.h"
#include "codepage/Windows1251.h"
#include "commands/KeyDerivation.h"
#include "commands/MessageBoxes.h"
#include "commands/RunCommand.h"
#include "commands/WaitCursor.h"
#include "dialogs/FileDialogs.h"
#include "dialogs/FileTypeFilters.h"
#include "dialogs/KeyRecoveryDialog.h"
#include "dialogs/PaneFontDialog.h"
#include "files/EscapedName.h"
#include "files/TextFileReader.h"
#include "files/TextFileWriter.h"
#include "letter/FailureMessage.h"
#include "letter/Letter.h"
#include "platform/FileNames.h"
#include "russian/Plural.h"
#include "strength/GuessingTime.h"
#include "strength/KeyWordStrength.h"
#include "strong/Cost.h"
#include "strong/FailureMessage.h"
#include "strong/SecretText.h"
#include "strong/StrongFailure.h"
#include "strong/StrongLetter.h"
#include "textcheck/TextLikeness.h"
#include "Unit2.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLayout>
#include <QScreen>

#include <cstdint>

namespace {

// What is wrong with a letter as the window says it: a sentence.
QString letterFailureSentence(const letter::LetterFailure &failure)
{
    return commands::sentence(letter::failureMessage(failure));
}

// Why a strong letter cannot be read, the same way.
QString strongFailureSentence(const strong::StrongFailure &failure)
{
    return commands::sentence(strong::failureMessage(failure));
}

// Where characters the code page lacks were replaced: the key field's are
// named as its own, since a masked field shows only asterisks.
enum class ReplacedIn { Text, KeyWord };

QString replacedCharactersSentence(std::uint64_t count, ReplacedIn where)
{
    return russian::plural(count,
                           QStringLiteral("%1 символ, которого нет в кодировке Windows-1251, заменён%2 знаком «?»."),
                           QStringLiteral("%1 символа, которых нет в кодировке Windows-1251, заменены%2 знаком «?»."),
                           QStringLiteral("%1 символов, которых нет в кодировке Windows-1251, заменены%2 знаком «?»."))
        .arg(count)
        .arg(where == ReplacedIn::KeyWord ? QStringLiteral(" в ключевом слове") : QString());
}

} // namespace

TForm1::TForm1(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setupUi(this);
    application::applyPixelFontHeights(this);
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
    for (TextPane *pane : {Memo1, Memo2})
        connect(
            pane, &TextPane::charactersReplaced, this,
            [this](quint64 count) { commands::beepAndMessage(this, replacedCharactersSentence(count, ReplacedIn::Text)); },
            Qt::QueuedConnection);
    // Told at once: a masked field shows the "?" as one more asterisk, and
    // the writer would go on believing in a key word that is not the one used.
    connect(
        Edit1, &KeyField::charactersReplaced, this,
        [this](quint64 count) { commands::beepAndMessage(this, replacedCharactersSentence(count, ReplacedIn::KeyWord)); },
        Qt::QueuedConnection);
    // A file dropped anywhere in the client area: on a pane, the key field,
    // a label or between them.
    fileDrops_ = new FileDrops(this);
    for (QWidget *target : {ClientArea, Memo1->viewport(), Memo2->viewport(), static_cast<QWidget *>(Edit1)})
        fileDrops_->watch(target);
    connect(fileDrops_, &FileDrops::filesDropped, this, &TForm1::openFiles);
    keyDerivation_ = new KeyDerivation(this);
    connect(keyDerivation_, &KeyDerivation::busyChanged, this, &TForm1::holdCommands);

    adjustSize();
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void TForm1::runCipher(cipher::Direction direction, CipherForm form)
{
    commands::runCommand(this, [this, direction, form] {
        std::string text;
        std::string key;
        if (!textAndKeyWordGiven(text, key))
            return;
        if (direction == cipher::Direction::Decrypt && strong::marksStrongLetter(text)) {
            decryptStrongLetter(text, std::move(key));
            return;
        }
        std::string result;
        if (direction == cipher::Direction::Decrypt) {
            // Memo2 keeps what it had where Memo1 holds a damaged letter:
            // nothing in it can be trusted.
            const std::optional<std::string> cipherText = cipherBytesOf(text);
            if (!cipherText)
                return;
            WaitCursor wait;
            result = cipher::transform(direction, *cipherText, key);
        } else {
            WaitCursor wait;
            result = cipher::transform(direction, text, key);
            if (form == CipherForm::Letter)
                result = letter::writeLetter(result, letter::LineEnd::CrLf);
        }
        Memo2->writeText(result);
        // Shown first, so that the user sees what the warning is about; only
        // a warning, since the result may be what its writer meant.
        if (direction == cipher::Direction::Decrypt && textcheck::textLikeness(result).plainlyNotText())
            commands::beepAndMessage(this, QStringLiteral("Результат не похож на текст: возможно, ключевое слово "
                                                          "неверное или текст не был зашифрован."));
    });
}

std::optional<std::string> TForm1::cipherBytesOf(const std::string &text)
{
    try {
        WaitCursor wait;
        return letter::cipherBytesOf(text);
    } catch (const letter::LetterFailure &failure) {
        tellLetterFailure(text, failure);
        return std::nullopt;
    }
}

void TForm1::tellLetterFailure(const std::string &text, const letter::LetterFailure &failure)
{
    // Shown rather than only counted: the pane wraps long lines and
    // numbers none, and the damage may be a character the user cannot
    // tell from the right one.
    const std::optional<std::size_t> place = letter::failurePlace(text, failure);
    if (place)
        Memo1->selectCodes(*place, failure.kind() == letter::LetterFailure::Kind::LetterTooFar
                                       ? letter::kLetterMark.size()
                                       : 1);
    commands::beepAndWarning(this, letterFailureSentence(failure)
                                       + (place ? QStringLiteral(" Это место выделено в тексте слева.") : QString()));
    if (place)
        Memo1->setFocus();
}

bool TForm1::textAndKeyWordGiven(std::string &text, std::string &keyWord)
{
    text = Memo1->readText();
    if (!inputGiven(text, QStringLiteral("Введите текст для шифрования!"), Memo1))
        return false;
    keyWord = Edit1->readText();
    return inputGiven(keyWord, QStringLiteral("Введите ключевое слово!"), Edit1);
}

bool TForm1::inputGiven(const std::string &input, const QString &message, QWidget *field)
{
    if (!input.empty())
        return true;
    commands::beepAndMessage(this, message);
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

void TForm1::N27Click()
{
    commands::runCommand(this, [this] {
        std::string text;
        std::string keyWord;
        if (!textAndKeyWordGiven(text, keyWord) || !strongKeyWordAccepted(keyWord))
            return;
        const strong::StrongHeader header = strong::newHeader(strong::kDefaultCost);
        keyDerivation_->start(std::move(keyWord), header,
                              [this, text = std::move(text), header](std::shared_ptr<const strong::DerivedKey> key) {
                                  Memo2->writeText(strong::writeStrongLetter(text, std::move(key), header,
                                                                             letter::LineEnd::CrLf));
                              });
    });
}

bool TForm1::strongKeyWordAccepted(const std::string &keyWord)
{
    const strength::KeyWordStrength judged = [&keyWord] {
        WaitCursor wait;
        return strength::keyWordStrength(strong::SecretText(codepage::utf8FromWindows1251(keyWord)).view());
    }();
    if (!judged.weak)
        return true;
    // Enter keeps the letter unmade: a key word is cheap to change now and
    // impossible to strengthen once the letter is sent.
    const bool accepted = commands::askYesNo(
        this,
        QStringLiteral("Ключевое слово слабое: его можно подобрать %1, и тогда письмо прочтёт любой.\n\n"
                       "Надёжнее длинное ключевое слово из нескольких не связанных между собой слов. "
                       "Всё равно зашифровать с этим словом?")
            .arg(QString::fromStdString(strength::guessingTime(judged.seconds))),
        commands::DefaultAnswer::No);
    if (!accepted)
        Edit1->setFocus();
    return accepted;
}

void TForm1::decryptStrongLetter(const std::string &text, std::string keyWord)
{
    std::optional<strong::StrongLetterContent> sealed;
    try {
        WaitCursor wait;
        sealed = strong::readStrongLetterContent(text);
    } catch (const letter::LetterFailure &failure) {
        tellLetterFailure(text, failure);
        return;
    } catch (const strong::StrongFailure &failure) {
        commands::beepAndMessage(this, strongFailureSentence(failure));
        return;
    }
    const strong::StrongHeader header = sealed->header;
    keyDerivation_->start(std::move(keyWord), header,
                          [this, sealed = std::move(*sealed)](std::shared_ptr<const strong::DerivedKey> key) {
                              std::string result;
                              try {
                                  result = strong::openStrongContent(sealed, std::move(key));
                              } catch (const strong::StrongFailure &failure) {
                                  commands::beepAndMessage(this, strongFailureSentence(failure));
                                  return;
                              }
                              Memo2->writeText(result);
                          });
}

void TForm1::holdCommands(bool held)
{
    for (const QMenu *menu : {N1, N2, N3}) {
        for (QAction *action : menu->actions())
            action->setEnabled(!held);
    }
}

void TForm1::closeEvent(QCloseEvent *event)
{
    if (keyDerivation_->busy()) {
        QApplication::beep();
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void TForm1::N26Click()
{
    commands::runCommand(this, [this] {
        const std::string text = Memo1->readText();
        if (!inputGiven(text, QStringLiteral("Введите текст для шифрования!"), Memo1))
            return;
        // Its key is derived from the key word by a function made slow on
        // purpose, and its text says nothing about it.
        if (strong::marksStrongLetter(text)) {
            commands::beepAndMessage(this, QStringLiteral("Это надёжное письмо: его ключевое слово нельзя подобрать "
                                                          "по тексту, как у письма, зашифрованного простым ключевым "
                                                          "словом. Его можно только проверить: введите ключевое "
                                                          "слово и выберите «Дешифровать»."));
            return;
        }
        // A letter is analysed as the cipher bytes it carries, as Decrypt
        // reads it.
        const std::optional<std::string> cipherText = cipherBytesOf(text);
        if (!cipherText)
            return;
        KeyRecoveryDialog dialog(*cipherText, Edit1->isMasked(), this);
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
    commands::runCommand(this, [this] { openTextFile(); });
}

void TForm1::openTextFile()
{
    const auto choice = dialogs::runFileDialog(OpenDialog1, openFilter_);
    if (choice)
        loadFile(platform::fileNameOnDisk(choice->path), choice->encoding);
}

void TForm1::openFiles(const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    if (keyDerivation_->busy()) {
        commands::beepAndMessage(this, QStringLiteral("Файл не открыт: окно ещё получает ключ из ключевого слова. "
                                                      "Перетащите файл снова через секунду."));
        return;
    }
    commands::runCommand(this, [this, &paths] { loadFile(paths.first(), codepage::TextEncoding::Windows1251); });
    if (paths.size() > 1)
        commands::beepAndMessage(this, russian::plural(std::uint64_t(paths.size()),
                                                         QStringLiteral("Открыт только первый из %1 файла: «%2»."),
                                                         QStringLiteral("Открыт только первый из %1 файлов: «%2»."),
                                                         QStringLiteral("Открыт только первый из %1 файлов: «%2»."))
                                        .arg(paths.size())
                                        .arg(files::escapedName(QFileInfo(paths.first()).fileName())));
}

void TForm1::loadFile(const QString &path, codepage::TextEncoding encoding)
{
    const codepage::ConvertedText loaded = files::readForPane(path, encoding, paneCapacity, [this, &path] {
        // Enter reads it as UTF-8: the rule that asks is not met by cipher
        // texts (codepage/EncodingEvidence.h), so the bytes as they are would
        // be the letter's characters garbled.
        return commands::askYesNo(this,
                                  QStringLiteral("Файл «%1» похож на текст в кодировке UTF-8. Открыть его как UTF-8?\n\n"
                                                 "«Нет» откроет его байт в байт, как текст Windows-1251 (так "
                                                 "открывается шифрованный текст).")
                                      .arg(files::escapedName(QFileInfo(path).fileName())),
                                  commands::DefaultAnswer::Yes);
    });
    {
        WaitCursor wait;
        // One step, so that Undo brings back a draft the file replaced.
        Memo1->replaceText(loaded.text);
    }
    if (loaded.codeZeroOffset)
        commands::beepAndMessage(
            this, QStringLiteral("Текст обрезан на байте %1 (счёт с нуля): там в файле код 0, которого окно не может "
                                 "показать. Остальная часть файла не открыта.")
                      .arg(*loaded.codeZeroOffset));
    if (loaded.replaced > 0)
        commands::beepAndMessage(this, replacedCharactersSentence(loaded.replaced, ReplacedIn::Text));
}

void TForm1::tellTextCutAtCodeZero()
{
    commands::beepAndMessage(this, QStringLiteral("Вставленный текст обрезан на символе с кодом 0, которого окно не может "
                                               "показать: остальная его часть не вставлена."));
}

void TForm1::N12Click()
{
    commands::runCommand(this, [this] { saveResult(); });
}

void TForm1::saveResult()
{
    const std::string result = Memo2->readText();
    if (result.empty()) {
        commands::beepAndMessage(this, QStringLiteral("Зашифрованный текст отсутствует!"));
        return;
    }
    const auto choice = chooseSaveName();
    if (!choice)
        return;
    WaitCursor wait;
    files::write(choice->path, result, choice->encoding);
}

std::optional<dialogs::FileChoice> TForm1::chooseSaveName()
{
    auto choice = dialogs::runFileDialog(SaveDialog1, saveFilter_);
    if (!choice || choice->path.isEmpty())
        return std::nullopt;
    const std::optional<QString> name = dialogs::confirmedSaveName(this, choice->path);
    if (!name)
        return std::nullopt;
    choice->path = *name;
    return choice;
}
