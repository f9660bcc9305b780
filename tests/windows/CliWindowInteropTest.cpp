// The Windows window and the Linux kloverin-cli agree: the window's Open,
// Encrypt, Save of a letter gives the bytes the CLI wrote for the same letter
// and key word, and the window decrypts the CLI's file back to the letter.
// The letter form crosses through the Windows clipboard both ways, changed
// on the way as mail changes it. A strong letter of a UTF-8 file arrives as
// its letters. The folder with the letter, the key and the
// CLI's results comes from linux_cli_encrypt.sh, in KLOVERIN_INTEROP_DIR.
// Its control codes make the letter plainly not text: every decryption
// brings the wrong-key warning, as it does on Linux.

#include "support/BoxesWhile.h"
#include "support/Bytes.h"
#include "support/FileBytes.h"
#include "support/LetterTransit.h"
#include "SystemClipboard.h"
#include "SystemFileDialogAnswer.h"
#include "Unit1.h"

#include "application/ApplicationStartup.h"
#include "letter/Letter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

namespace {

const QString kWrongKeyWarning = QStringLiteral(
    "Результат не похож на текст: возможно, ключевое слово неверное или текст не был зашифрован.");

} // namespace

class CliWindowInteropTest : public QObject {
    Q_OBJECT

private:
    QDir folder_;

    void openIn(TForm1 &form, const QString &name)
    {
        SystemFileDialogAnswer answer(QDir::toNativeSeparators(folder_.filePath(name)));
        form.N11Click();
    }

    // «Дешифровать», with the texts of the boxes it showed, each answered:
    // a box the test does not expect fails it instead of waiting for a user.
    static QStringList decrypt(TForm1 &form)
    {
        const Shown shown = boxesWhile(form, [&form] { form.N24Click(); }, 1);
        QStringList texts;
        for (const ModalDriver::Box &box : shown.boxes)
            texts << box.text;
        return texts;
    }

private slots:
    void initTestCase()
    {
        application::prepareApplication(*qApp);
        const QString path = qEnvironmentVariable("KLOVERIN_INTEROP_DIR");
        QVERIFY2(!path.isEmpty(), "KLOVERIN_INTEROP_DIR names no folder");
        folder_ = QDir(path);
        QVERIFY2(folder_.exists(QStringLiteral("linux-encrypted.txt")), qPrintable(path));
    }

    void windowEncryptsAsTheCliDoes()
    {
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        openIn(form, QStringLiteral("letter.txt"));
        QCOMPARE(form.Memo1->readText(), fileBytes(folder_.filePath(QStringLiteral("letter.txt"))));
        form.Edit1->writeText("\xea\xeb\xfe\xf7"); // "ключ"
        form.N23Click();
        const QString saved = folder_.filePath(QStringLiteral("window-encrypted.txt"));
        {
            SystemFileDialogAnswer answer(QDir::toNativeSeparators(saved));
            form.N12Click();
        }
        QCOMPARE(fileBytes(saved), fileBytes(folder_.filePath(QStringLiteral("linux-encrypted.txt"))));
    }

    void windowDecryptsTheCliResult()
    {
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        openIn(form, QStringLiteral("linux-encrypted.txt"));
        form.Edit1->writeText("\xea\xeb\xfe\xf7");
        QCOMPARE(decrypt(form), QStringList{kWrongKeyWarning});
        QCOMPARE(form.Memo2->readText(), fileBytes(folder_.filePath(QStringLiteral("letter.txt"))));
    }

    // «Письмо простым шифром», copied to the clipboard as a mail program
    // takes it: the letter of the CLI's cipher bytes, with CR LF.
    void windowLetterReachesOtherProgramsAndComesBack()
    {
        const std::string text = fileBytes(folder_.filePath(QStringLiteral("letter.txt")));
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.Memo1->writeText(text);
        form.Edit1->writeText("\xea\xeb\xfe\xf7");
        form.N25Click();
        form.Memo2->selectAll();
        form.Memo2->copy();
        const std::string sent = systemclipboard::unicodeText().toStdString();
        QCOMPARE(sent, letter::writeLetter(fileBytes(folder_.filePath(QStringLiteral("linux-encrypted.txt"))),
                                           letter::LineEnd::CrLf));

        // Back as a reply quotes it, pasted from the clipboard.
        for (const testsupport::LetterChange &change : testsupport::harmlessChanges()) {
            QVERIFY(systemclipboard::setUnicodeText(QString::fromStdString(change.apply(sent))));
            form.Memo1->writeText({});
            form.Memo1->setFocus();
            form.Memo1->paste();
            QCOMPARE(decrypt(form), QStringList{kWrongKeyWarning});
            QVERIFY2(form.Memo2->readText() == text, change.name.c_str());
        }
    }

    void windowDecryptsTheCliLetterFromTheClipboard()
    {
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const std::string cliLetter = fileBytes(folder_.filePath(QStringLiteral("linux-letter.txt")));
        QVERIFY(systemclipboard::setUnicodeText(QString::fromStdString(cliLetter)));
        form.Memo1->setFocus();
        form.Memo1->paste();
        form.Edit1->writeText("\xea\xeb\xfe\xf7");
        QCOMPARE(decrypt(form), QStringList{kWrongKeyWarning});
        QCOMPARE(form.Memo2->readText(), fileBytes(folder_.filePath(QStringLiteral("letter.txt"))));
    }

    // The Linux CLI's strong letter of a UTF-8 file arrives as its letters,
    // and the line under Memo2 says its authenticity was checked.
    void windowDecryptsTheCliStrongLetterOfUtf8()
    {
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.Memo1->writeText(fileBytes(folder_.filePath(QStringLiteral("linux-strong-utf8.txt"))));
        form.Edit1->writeText("\xea\xeb\xfe\xf7");
        form.N24Click();
        // "Аня, привет!"
        QTRY_COMPARE_WITH_TIMEOUT(form.Memo2->readText(), std::string("\xc0\xed\xff, \xef\xf0\xe8\xe2\xe5\xf2!"),
                                  120000);
        QCOMPARE(form.Label4->text(), QStringLiteral("Надёжное письмо: подлинность проверена"));
    }
};

QTEST_MAIN(CliWindowInteropTest)
#include "CliWindowInteropTest.moc"
