/*
 * Builds message boxes through one shared setup step and shows them in two ways. Blocking boxes
 * live on the stack, and their callers go on only after exec() returns; the notice lives on the
 * heap and its caller goes on at once. Text helpers here show nothing themselves.
 */
#include "commands/MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace commands {
namespace {

// Every box of the program carries the application's name, whichever window
// it belongs to (set at start-up; the display name defaults to it).
void prepare(QMessageBox &box, QMessageBox::Icon icon, const QString &message)
{
    box.setIcon(icon);
    box.setWindowTitle(QGuiApplication::applicationDisplayName());
    box.setText(message);
    // Qt's default, AutoText, would render a message that looks like HTML as markup.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
}

void showWithOk(QWidget *parent, QMessageBox::Icon icon, const QString &message)
{
    QMessageBox box(parent);
    prepare(box, icon, message);
    // Written out rather than the standard button, whose caption the Russian
    // translation would change.
    box.setDefaultButton(box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole));
    box.exec();
}

} // namespace

QString sentence(const std::string &message)
{
    QString text = QString::fromStdString(message);
    // Empty text has no first character to change and comes out as "."; "no key" becomes "No
    // key.".
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text + u'.';
}

void beepAndMessage(QWidget *parent, const QString &message)
{
    QApplication::beep();
    showWithOk(parent, QMessageBox::NoIcon, message);
}

void beepAndWarning(QWidget *parent, const QString &message)
{
    QApplication::beep();
    showWithOk(parent, QMessageBox::Warning, message);
}

void errorBox(QWidget *parent, const QString &message)
{
    showWithOk(parent, QMessageBox::Critical, message);
}

void notice(QWidget *parent, const QString &message)
{
    auto *box = new QMessageBox(parent);
    prepare(*box, QMessageBox::Information, message);
    // Undoes the modality set by prepare(), and before show(), since a change on a visible window
    // waits until it is shown again.
    box->setWindowModality(Qt::NonModal);
    // show() returns at once, so the box must outlive this function and free itself when closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setAttribute(Qt::WA_ShowWithoutActivating);
    box->setDefaultButton(box->addButton(QStringLiteral("OK"), QMessageBox::AcceptRole));
    box->show();
}

bool askYesNo(QWidget *parent, const QString &question, DefaultAnswer byDefault)
{
    QMessageBox box(parent);
    prepare(box, QMessageBox::Question, question);
    QPushButton *yes = box.addButton(QStringLiteral("Да"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("Нет"), QMessageBox::NoRole);
    box.setDefaultButton(byDefault == DefaultAnswer::Yes ? yes : no);
    box.setEscapeButton(no);
    box.exec();
    // Compared by button, because exec() returns an opaque value for custom buttons.
    return box.clickedButton() == yes;
}

} // namespace commands
