#pragma once

// The focus after the message about a missing input, checked the same way
// on every desktop system: the command runs from the control the user is
// in, and once the message is answered and the window active again, the
// focus is in the field that lacks its input.

#include "support/Bytes.h"
#include "support/ModalDriver.h"
#include "Unit1.h"

#include <QApplication>
#include <QTest>

#include <functional>

namespace testsupport::missingInputFocus {

inline void addRows()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("startIn");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focusAfter");
    QTest::newRow("no key, from the letter") << "письмо" << "" << "Memo1" << "Введите ключевое слово!" << "Edit1";
    QTest::newRow("no key, from the result") << "письмо" << "" << "Memo2" << "Введите ключевое слово!" << "Edit1";
    QTest::newRow("no text, from the key") << "" << "ключ" << "Edit1" << "Введите текст для шифрования!" << "Memo1";
}

// For a row of addRows(): `encrypt` gives the command as the user does,
// from the window that has the focus.
inline void check(const std::function<void(TForm1 &)> &encrypt)
{
    QFETCH(QString, text);
    QFETCH(QString, key);
    QFETCH(QString, startIn);
    QFETCH(QString, message);
    QFETCH(QString, focusAfter);
    TForm1 form;
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.Memo1->writeText(windows1251(text.toStdString()));
    form.Edit1->writeText(windows1251(key.toStdString()));
    auto *start = form.findChild<QWidget *>(startIn);
    start->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), start);

    ModalDriver driver;
    ModalDriver::Box box;
    driver.answerBox(box);
    encrypt(form);
    QTRY_VERIFY(box.seen);
    QCOMPARE(box.text, message);
    QTRY_VERIFY(form.isActiveWindow());
    QTRY_COMPARE(QApplication::focusWidget(), form.findChild<QWidget *>(focusAfter));
}

} // namespace testsupport::missingInputFocus
