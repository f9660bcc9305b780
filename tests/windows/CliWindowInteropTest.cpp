// The Windows window and the Linux kloverin-cli agree: the window's Open,
// Encrypt, Save of a letter gives the bytes the CLI wrote for the same letter
// and key word, and the window decrypts the CLI's file back to the letter.
// The folder with the letter, the key and the CLI's result comes from
// linux_cli_encrypt.sh, in KLOVERIN_INTEROP_DIR.

#include "Bytes.h"
#include "FileBytes.h"
#include "SystemFileDialogAnswer.h"
#include "Unit1.h"

#include "ApplicationStartup.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

class CliWindowInteropTest : public QObject {
    Q_OBJECT

private:
    QDir folder_;

    void openIn(TForm1 &form, const QString &name)
    {
        SystemFileDialogAnswer answer(QDir::toNativeSeparators(folder_.filePath(name)));
        form.N11Click();
    }

private slots:
    void initTestCase()
    {
        shell::prepareApplication(*qApp);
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
        form.N24Click();
        QCOMPARE(form.Memo2->readText(), fileBytes(folder_.filePath(QStringLiteral("letter.txt"))));
    }
};

QTEST_MAIN(CliWindowInteropTest)
#include "CliWindowInteropTest.moc"
