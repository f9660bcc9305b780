#pragma once

// Answers the modal windows a command opens, from inside the event loop the
// modal runs, as a user would: each queued answer takes the next visible
// modal widget it has not answered yet.

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>

class ModalDriver : public QObject {
public:
    using Answer = std::function<void(QWidget *)>;

    ModalDriver()
    {
        timer_.setInterval(5);
        connect(&timer_, &QTimer::timeout, this, &ModalDriver::poll);
    }

    void then(Answer answer)
    {
        forgetClosed();
        answers_.push_back(std::move(answer));
        if (!timer_.isActive()) {
            clock_.start();
            timer_.start();
        }
    }

    // Answers still waiting for a modal widget that never came.
    std::size_t pending() const { return answers_.size(); }

    // What a message box showed: its caption, text, icon, buttons and
    // default button.
    struct Box {
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QStringList buttons;
        QString defaultButton;
        bool seen = false;
    };

    // The next modal widget, a message box: `seen` is given what it shows
    // while it is up, then the button `reply` is clicked where the box
    // offers it, its first button otherwise. Any other widget is closed
    // unseen.
    void answerBox(std::function<void(const Box &)> seen, const QString &reply = QStringLiteral("OK"))
    {
        then([seen = std::move(seen), reply](QWidget *widget) {
            auto *box = qobject_cast<QMessageBox *>(widget);
            if (!box) {
                widget->close();
                return;
            }
            Box shown{box->windowTitle(), box->text(), box->icon(), {},
                      box->defaultButton() ? box->defaultButton()->text() : QString(), true};
            QAbstractButton *click = box->buttons().value(0);
            for (QAbstractButton *button : box->buttons()) {
                shown.buttons << button->text();
                if (button->text() == reply)
                    click = button;
            }
            seen(shown);
            if (click)
                click->click();
            else
                box->close();
        });
    }

    void answerBox(Box &seen, const QString &reply = QStringLiteral("OK"))
    {
        answerBox([&seen](const Box &box) { seen = box; }, reply);
    }

    // Up to `count` message boxes, each answered as answerBox does, kept in
    // the order they came; `onFirst` runs while the first is up.
    void answerBoxes(QList<Box> &seen, int count, const QString &reply = QStringLiteral("OK"),
                     std::function<void()> onFirst = {})
    {
        for (int i = 0; i < count; ++i)
            answerBox(
                [&seen, onFirst](const Box &box) {
                    if (seen.isEmpty() && onFirst)
                        onFirst();
                    seen << box;
                },
                reply);
    }

    // Types the name into a file dialog and accepts it, as a user would.
    // The dialog lists its folder in the background and, when that is done,
    // writes the remembered selection into an unfocused name field; so the
    // field gets the focus, and the name is checked to have stayed.
    // A file type given is chosen first (choosing a type may change the
    // name's extension in a save dialog).
    void answerFileDialog(const QString &name, const QString &fileType = {})
    {
        then([name, fileType](QWidget *widget) {
            auto *dialog = qobject_cast<QFileDialog *>(widget);
            auto *nameEdit = dialog ? dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")) : nullptr;
            if (!nameEdit) {
                widget->close();
                return;
            }
            if (!fileType.isEmpty())
                dialog->selectNameFilter(fileType);
            for (int attempt = 0; attempt < 20; ++attempt) {
                nameEdit->setFocus();
                nameEdit->setText(name);
                QTest::qWait(20);
                if (nameEdit->text() == name)
                    break;
            }
            QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
        });
    }

    void cancelFileDialog()
    {
        then([](QWidget *widget) { QMetaObject::invokeMethod(widget, "reject", Qt::DirectConnection); });
    }

private:
    // A dialog that closed may come again (the window keeps its dialogs).
    void forgetClosed()
    {
        answered_.removeIf([](const QPointer<QWidget> &widget) { return !widget || !widget->isVisible(); });
    }

    void poll()
    {
        if (answers_.empty()) {
            timer_.stop();
            return;
        }
        if (clock_.elapsed() > 10000) {
            // Give up, closing what is open so that the test goes on and
            // fails on pending() instead of hanging.
            timer_.stop();
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
            return;
        }
        forgetClosed();
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || answered_.contains(modal))
            return;
        answered_.append(modal);
        Answer answer = std::move(answers_.front());
        answers_.pop_front();
        clock_.start();
        answer(modal);
    }

    QTimer timer_;
    QElapsedTimer clock_;
    std::deque<Answer> answers_;
    QList<QPointer<QWidget>> answered_;
};
