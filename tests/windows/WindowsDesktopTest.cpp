// The window on Windows, with the system's own platform plugin: plain text
// through the system clipboard exactly as the system's edit control moves
// it, a letter through the system's file dialogs, enciphered and back, the
// menu's keys typed through the system's input, the focus after a message,
// and the font dialog on the system's fonts.

#include "support/Bytes.h"
#include "support/EveryCode.h"
#include "support/FileBytes.h"
#include "support/FontFaceChange.h"
#include "support/MissingInputFocus.h"
#include "support/ModalDriver.h"
#include "SystemClipboard.h"
#include "SystemFileDialogAnswer.h"
#include "Unit1.h"

#include "application/ApplicationStartup.h"
#include "support/CipherReference.h"

#include <QApplication>
#include <QFile>
#include <QFontDialog>
#include <QFontInfo>
#include <QLineEdit>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

namespace {

// Ctrl and Shift held with a letter key, as the keyboard sends them to the
// window that has the focus.
void pressWithCtrl(WORD letterKey, bool shift)
{
    std::vector<INPUT> inputs;
    const auto key = [&inputs](WORD code, bool up) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = code;
        input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        inputs.push_back(input);
    };
    key(VK_CONTROL, false);
    if (shift)
        key(VK_SHIFT, false);
    key(letterKey, false);
    key(letterKey, true);
    if (shift)
        key(VK_SHIFT, true);
    key(VK_CONTROL, true);
    SendInput(UINT(inputs.size()), inputs.data(), sizeof(INPUT));
}

bool showActive(QWidget *window)
{
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

} // namespace

class WindowsDesktopTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // As the program starts.
        QVERIFY(application::prepareApplication(*qApp));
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
        QCOMPARE(form.Memo1->readText(), windows1251(text.toStdString()));
    }

    void copiedTextReachesOtherProgramsExactly_data() { plainTextFromAnotherProgramPastesExactly_data(); }

    void copiedTextReachesOtherProgramsExactly()
    {
        QFETCH(QString, text);
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.Memo1->writeText(windows1251(text.toStdString()));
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
        const std::string letter = windows1251("Привет!\r\nВстреча в 5.\rЛишний CR\nи LF.\x01?");
        const std::string key = windows1251("ключ");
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

    // The menu's keys reach their commands from inside a pane, whose
    // editing component sees every key first.
    void menuKeysWorkFromThePane()
    {
        TForm1 form;
        QVERIFY(showActive(&form));
        const std::string letter = windows1251("письмо");
        const std::string key = windows1251("ключ");
        form.Memo1->writeText(letter);
        form.Edit1->writeText(key);
        form.Memo1->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(form.Memo1));

        pressWithCtrl('E', true);
        QTRY_COMPARE(form.Memo2->readText(), testsupport::encrypt(letter, key));
        form.Memo1->writeText(form.Memo2->readText());
        pressWithCtrl('D', true);
        QTRY_COMPARE(form.Memo2->readText(), letter);
        QCOMPARE(form.Memo1->readText(), testsupport::encrypt(letter, key));
    }

    void focusGoesToTheMissingInput_data() { testsupport::missingInputFocus::addRows(); }

    void focusGoesToTheMissingInput()
    {
        testsupport::missingInputFocus::check([](TForm1 &) { pressWithCtrl('E', true); });
    }

    // The dialog opens on the face and style in use, shows its sample, and
    // confirming it as it opens changes nothing.
    void fontDialogOpensOnTheFontInUse()
    {
        TForm1 form;
        QVERIFY(showActive(&form));
        const QFont before = form.Memo1->font();
        ModalDriver driver;
        QFont shown;
        bool sampleWhole = false;
        driver.then([&](QWidget *modal) {
            auto *dialog = qobject_cast<QFontDialog *>(modal);
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            shown = dialog->currentFont();
            auto *sample = dialog->findChild<QLineEdit *>(QStringLiteral("qt_fontDialog_sampleEdit"));
            sampleWhole = sample && !sample->text().isEmpty() && sample->height() >= sample->minimumSizeHint().height();
            dialog->accept();
        });
        form.N21Click();
        QCOMPARE(driver.pending(), std::size_t(0));
        const QFontInfo inUse(before);
        QCOMPARE(shown.family(), inUse.family());
        QCOMPARE(QFontInfo(shown).style(), inUse.style());
        QCOMPARE(QFontInfo(shown).weight(), inUse.weight());
        QVERIFY(sampleWhole);
        QCOMPARE(form.Memo1->font(), before);
    }

    // The Wine prefix has DejaVu Sans, whose styles the system's font
    // list names "Book" and "Oblique", as Linux does.
    void fontDialogKeepsTheUprightStyleOfDejaVuSans()
    {
        testsupport::fontFaceChange::check(QStringLiteral("DejaVu Sans"), QStringLiteral("Book"));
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
