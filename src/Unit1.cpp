#include "Unit1.h"

#include "DefaultErrorHandler.h"
#include "DesktopPlatform.h"
#include "FileTypeFilters.h"
#include "Messages.h"
#include "PixelFontHeights.h"
#include "TextFileReader.h"
#include "TextFileWriter.h"
#include "Unit2.h"
#include "Windows1251.h"
#include "WaitCursor.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QLayout>
#include <QScreen>

namespace {

QFileDialog *makeFileDialog(QWidget *parent, const QString &title, const QStringList &filters,
                            QFileDialog::AcceptMode mode)
{
    auto *dialog = new QFileDialog(parent, title);
    dialog->setOption(QFileDialog::DontUseNativeDialog, !DesktopPlatform::usesSystemFileDialogs());
    dialog->setAcceptMode(mode);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilters(filters);
    dialog->setSizeGripEnabled(true);
    return dialog;
}

// The file type chosen, pattern included: with the patterns hidden, some
// versions of the toolkit's own dialog report the shown name alone.
QString chosenFileType(const QFileDialog *dialog)
{
    const QString selected = dialog->selectedNameFilter();
    const QStringList types = dialog->nameFilters();
    for (const QString &type : types) {
        if (type == selected || type.startsWith(selected + QStringLiteral(" (")))
            return type;
    }
    return selected;
}

QFontDialog *makeFontDialog(QWidget *parent)
{
    auto *dialog = new QFontDialog(parent);
    dialog->setOption(QFontDialog::DontUseNativeDialog);
    // The panes take face, style and size only: no effects section.
    const auto groups = dialog->findChildren<QGroupBox *>();
    for (QGroupBox *group : groups) {
        if (!group->findChildren<QCheckBox *>().isEmpty())
            group->hide();
    }
    return dialog;
}

// The font as the font dialog can show it: the family it really resolves to
// ("Courier New" is an alias the dialog does not list), its size in points,
// and the font database's own name for its style (the dialog looks a style
// up by a name that Qt's Russian translation changes, and would otherwise
// start on another style).
QFont inFontDialogTerms(const QFont &font)
{
    const QFontInfo shown(font);
    QFont dialogFont(shown.family());
    dialogFont.setPointSizeF(shown.pointSizeF());
    dialogFont.setWeight(QFont::Weight(shown.weight()));
    dialogFont.setItalic(shown.italic());
    const QStringList styles = QFontDatabase::styles(shown.family());
    for (const QString &style : styles) {
        if (QFontDatabase::weight(shown.family(), style) == shown.weight()
            && QFontDatabase::italic(shown.family(), style) == shown.italic()) {
            dialogFont.setStyleName(style);
            break;
        }
    }
    return dialogFont;
}

} // namespace

TForm1::TForm1(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setupUi(this);
    PixelFontHeights::apply(this);
    // Designer's menu separators carry no names of their own.
    N1->actions().at(2)->setObjectName(QStringLiteral("N13"));
    N2->actions().at(1)->setObjectName(QStringLiteral("N22"));

    // A fixed window: the client area keeps the layout's size, with the menu
    // bar above it, and the frame offers no maximise button.
    ClientArea->setFixedSize(size());
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);

    confirmedFont_ = Memo1->font();
    FontDialog1 = makeFontDialog(this);
    OpenDialog1 = makeFileDialog(this, QStringLiteral("Открыть"), FileTypeFilters::forOpen(),
                                 QFileDialog::AcceptOpen);
    OpenDialog1->setOption(QFileDialog::HideNameFilterDetails);
    openFilter_ = FileTypeFilters::forOpen().first();
    SaveDialog1 = makeFileDialog(this, QStringLiteral("Сохранить"), FileTypeFilters::forSave(),
                                 QFileDialog::AcceptSave);
    saveFilter_ = FileTypeFilters::forSave().first();
    // Save asks its own question, about the name it really writes.
    SaveDialog1->setOption(QFileDialog::DontConfirmOverwrite);

    adjustSize();
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void TForm1::runCipher(cipher::Direction direction)
{
    DefaultErrorHandler::run(this, [this, direction] {
        const std::string text = Memo1->readText();
        if (text.empty()) {
            Messages::beepAndMessage(this, QStringLiteral("Введите текст для шифрования!"));
            return;
        }
        const std::string key = Edit1->readText();
        if (key.empty()) {
            Messages::beepAndMessage(this, QStringLiteral("Введите ключевое слово!"));
            return;
        }
        WaitCursor wait;
        Memo2->writeText(cipher::transform(direction, text, key));
    });
}

void TForm1::N23Click()
{
    runCipher(cipher::Direction::Encrypt);
}

void TForm1::N24Click()
{
    runCipher(cipher::Direction::Decrypt);
}

void TForm1::Button1Click()
{
    Edit1->setMasked(!Edit1->isMasked());
    Button1->setText(Edit1->isMasked() ? QStringLiteral("Показать") : QStringLiteral("Скрыть"));
}

void TForm1::N21Click()
{
    // The dialog's own current font follows the user's clicks even when the
    // choice is cancelled, so each run starts from the last confirmed font.
    FontDialog1->setCurrentFont(inFontDialogTerms(confirmedFont_));
    if (FontDialog1->exec() != QDialog::Accepted)
        return;
    confirmedFont_ = FontDialog1->selectedFont();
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
    if (Form2)
        Form2->ShowModal();
}

void TForm1::N11Click()
{
    DefaultErrorHandler::run(this, [this] { openTextFile(); });
}

std::optional<TForm1::FileChoice> TForm1::runFileDialog(QFileDialog *dialog, QString &acceptedFilter)
{
    // A cancelled run leaves the next one where the last accepted run was.
    // Only a change is made: choosing a type in a save dialog also gives
    // the name shown that type's extension.
    if (chosenFileType(dialog) != acceptedFilter)
        dialog->selectNameFilter(acceptedFilter);
    if (dialog->exec() != QDialog::Accepted)
        return std::nullopt;
    const QString path = dialog->selectedFiles().value(0);
    dialog->selectFile(path);
    acceptedFilter = chosenFileType(dialog);
    return FileChoice{path, FileTypeFilters::encodingOf(acceptedFilter)};
}

void TForm1::openTextFile()
{
    const auto choice = runFileDialog(OpenDialog1, openFilter_);
    if (!choice)
        return;
    if (choice->encoding == TextEncoding::Windows1251) {
        WaitCursor wait;
        // The file's bytes as they are: a lone CR or LF in a saved cipher
        // result is part of the text, and the panes show every kind of line
        // break.
        Memo1->writeText(TextFileReader::read(choice->path, paneCapacity));
        return;
    }
    TextFileReader::ConvertedText converted;
    {
        WaitCursor wait;
        converted = TextFileReader::readUtf8(choice->path, paneCapacity);
        Memo1->writeText(converted.text);
    }
    if (converted.replaced > 0)
        Messages::beepAndMessage(
            this, QStringLiteral("Символов, которых нет в кодировке Windows-1251, заменено знаком «?»: %1")
                      .arg(converted.replaced));
}

void TForm1::N12Click()
{
    DefaultErrorHandler::run(this, [this] { saveResult(); });
}

void TForm1::saveResult()
{
    const std::string result = Memo2->readText();
    if (result.empty()) {
        Messages::beepAndMessage(this, QStringLiteral("Зашифрованный текст отсутствует!"));
        return;
    }
    const auto choice = chooseSaveName();
    if (!choice)
        return;
    WaitCursor wait;
    if (choice->encoding == TextEncoding::Utf8)
        TextFileWriter::write(choice->path, codepage::utf8FromWindows1251(result));
    else
        TextFileWriter::write(choice->path, result);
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
        && !Messages::askYesNo(this, QStringLiteral("Файл «%1» уже существует. Заменить его?").arg(target.fileName())))
        return std::nullopt;
    return choice;
}
