#include "Unit1.h"

#include "actions/CipherActions.h"
#include "actions/FileActions.h"
#include "actions/WindowMessages.h"
#include "application/FileDrops.h"
#include "application/MenuHints.h"
#include "application/PixelFontHeights.h"
#include "commands/MessageBoxes.h"
#include "dialogs/FileDialogs.h"
#include "dialogs/PaneFontDialog.h"
#include "Unit2.h"

#include <QCloseEvent>
#include <QLayout>
#include <QScreen>

using actions::messages::ReplacedIn;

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
    application::showHintsOnHighlight(N2);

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
    SaveDialog1 = dialogs::makeSaveDialog(this);
    const ActionWidgets widgets{this, Memo1, Memo2, Edit1, Label4};
    cipherActions_ = new CipherActions(widgets);
    fileActions_ = new FileActions(widgets, OpenDialog1, SaveDialog1);
    connect(cipherActions_, &CipherActions::busyChanged, this, &TForm1::holdCommands);
    // What Label4 says of Memo2's text holds only until that text changes:
    // a decryption writes it again after its text.
    connect(Memo2, &TextPane::textChanged, Label4, &QLabel::clear);

    // Queued: a box inside a drop would hold up the drag source until it closes.
    const auto tellTextCut = [this] { commands::beepAndMessage(this, actions::messages::pastedTextCut()); };
    const auto tellReplaced = [this](ReplacedIn where) {
        return [this, where](quint64 count) {
            commands::beepAndMessage(this, actions::messages::charactersReplaced(count, where));
        };
    };
    for (TextPane *pane : {Memo1, Memo2}) {
        connect(pane, &TextPane::textCutAtCodeZero, this, tellTextCut, Qt::QueuedConnection);
        connect(pane, &TextPane::charactersReplaced, this, tellReplaced(ReplacedIn::Text), Qt::QueuedConnection);
    }
    connect(Edit1, &KeyField::textCutAtCodeZero, this, tellTextCut, Qt::QueuedConnection);
    // Told at once: a masked field shows the "?" as one more asterisk, and
    // the writer would go on believing in a key word that is not the one used.
    connect(Edit1, &KeyField::charactersReplaced, this, tellReplaced(ReplacedIn::KeyWord), Qt::QueuedConnection);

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

void TForm1::openFiles(const QStringList &paths)
{
    fileActions_->openFiles(paths);
}

void TForm1::holdCommands(bool held)
{
    for (const QMenu *menu : {N1, N2, N3}) {
        for (QAction *action : menu->actions())
            action->setEnabled(!held);
    }
    fileActions_->setHeld(held);
}

void TForm1::closeEvent(QCloseEvent *event)
{
    cipherActions_->cancelKeyDerivation();
    QMainWindow::closeEvent(event);
}

void TForm1::N11Click()
{
    fileActions_->open();
}

void TForm1::N12Click()
{
    fileActions_->save();
}

void TForm1::N14Click()
{
    close();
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

void TForm1::N23Click()
{
    cipherActions_->encrypt();
}

void TForm1::N24Click()
{
    cipherActions_->decrypt();
}

void TForm1::N25Click()
{
    cipherActions_->encryptLetter();
}

void TForm1::N26Click()
{
    cipherActions_->recoverKey();
}

void TForm1::N27Click()
{
    cipherActions_->encryptStrong();
}

void TForm1::N31Click()
{
    // Returns once the window is closed; until then no other window of the
    // program takes input.
    if (Form2)
        Form2->exec();
}

void TForm1::Button1Click()
{
    Edit1->setMasked(!Edit1->isMasked());
    Button1->setText(actions::messages::keyWordButtonCaption(Edit1->isMasked()));
}
