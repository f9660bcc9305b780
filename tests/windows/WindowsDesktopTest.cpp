// The window on Windows, with the system's own platform plugin: plain text
// through the system clipboard exactly as the system's edit control moves
// it, and a letter through the system's file dialogs, enciphered and back.

#include "Bytes.h"
#include "EveryCode.h"
#include "FileBytes.h"
#include "ModalDriver.h"
#include "SystemClipboard.h"
#include "SystemFileDialogAnswer.h"
#include "Unit1.h"

#include "ApplicationStartup.h"
#include "CipherReference.h"

#include <QApplication>
#include <QFile>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>

class WindowsDesktopTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // As the program starts.
        QVERIFY(shell::prepareApplication(*qApp));
    }

    void runsOnTheWindowsPlatformInTheWindowsStyle()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("windows"));
        QCOMPARE(QApplication::style()->name(), QStringLiteral("windowsvista"));
    }

    void plainTextFromAnotherProgramPastesExactly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("CR LF") << QStringLiteral("первая\r\nвторая\r\n");
        QTest::newRow("lone LF") << QStringLiteral("a\nb\n\nc");
        QTest::newRow("lone CR") << QStringLiteral("a\rb\r\rc");
        QTest::newRow("mixed") << QStringLiteral("\r\n\n\r\r\n\n\nx");
    }

    void plainTextFromAnotherProgramPastesExactly()
    {
        QFETCH(QString, text);
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(systemclipboard::setUnicodeText(text));
        form.Memo1->setFocus();
        form.Memo1->paste();
        QCOMPARE(form.Memo1->readText(), cp1251(text));
    }

    void copiedTextReachesOtherProgramsExactly_data() { plainTextFromAnotherProgramPastesExactly_data(); }

    void copiedTextReachesOtherProgramsExactly()
    {
        QFETCH(QString, text);
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.Memo1->writeText(cp1251(text));
        form.Memo1->selectAll();
        form.Memo1->copy();
        QCOMPARE(systemclipboard::unicodeText(), text);
    }

    void everyCodeCopiesBetweenThePanes()
    {
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.Memo2->writeText(testsupport::everyCode());
        form.Memo2->selectAll();
        form.Memo2->copy();
        form.Memo1->setFocus();
        form.Memo1->paste();
        QCOMPARE(form.Memo1->readText(), testsupport::everyCode());
    }

    // Open, Encrypt, Save, Open the saved file, Decrypt: the letter comes back
    // byte for byte, and the saved file holds exactly the cipher text.
    void letterThroughTheSystemDialogsAndBack()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const std::string letter = cp1251(QStringLiteral("Привет!\r\nВстреча в 5.\rЛишний CR\nи LF.\x01\xff"));
        const std::string key = cp1251(QStringLiteral("ключ"));
        const QString letterPath = folder.filePath(QStringLiteral("письмо.txt"));
        QVERIFY(writeFile(letterPath, letter));
        const QString cipherPath = folder.filePath(QStringLiteral("шифр.txt"));

        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        {
            SystemFileDialogAnswer answer(QDir::toNativeSeparators(letterPath));
            form.N11Click();
        }
        QCOMPARE(form.Memo1->readText(), letter);
        form.Edit1->writeText(key);
        form.N23Click();
        const std::string encrypted = testsupport::encrypt(letter, key);
        QCOMPARE(form.Memo2->readText(), encrypted);
        {
            SystemFileDialogAnswer answer(QDir::toNativeSeparators(cipherPath));
            form.N12Click();
        }
        QCOMPARE(fileBytes(cipherPath), encrypted);

        form.Memo1->writeText({});
        {
            SystemFileDialogAnswer answer(QDir::toNativeSeparators(cipherPath));
            form.N11Click();
        }
        QCOMPARE(form.Memo1->readText(), encrypted);
        form.N24Click();
        QCOMPARE(form.Memo2->readText(), letter);
    }

    void beepAndMessageNamesTheProgram()
    {
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        ModalDriver driver;
        ModalDriver::Box box;
        driver.answerBox(box);
        form.N23Click();
        QVERIFY(box.seen);
        QCOMPARE(box.title, QStringLiteral("Кловерин"));
        QCOMPARE(box.text, QStringLiteral("Введите текст для шифрования!"));
    }
};

QTEST_MAIN(WindowsDesktopTest)
#include "WindowsDesktopTest.moc"
