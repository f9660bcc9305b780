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

    // A message box's text, caption, icon and buttons, then a click on the
    // button with the given text.
    struct Box {
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QStringList buttons;
        bool seen = false;
    };
    void answerBox(Box &seen, const QString &button = QStringLiteral("OK"))
    {
        then([&seen, button](QWidget *widget) {
            auto *box = qobject_cast<QMessageBox *>(widget);
            if (!box) {
                widget->close();
                return;
            }
            seen.seen = true;
            seen.title = box->windowTitle();
            seen.text = box->text();
            seen.icon = box->icon();
            for (QAbstractButton *b : box->buttons()) {
                seen.buttons << b->text();
                if (b->text() == button)
                    b->click();
            }
        });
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
