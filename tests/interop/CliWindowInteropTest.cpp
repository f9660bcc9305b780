// kloverin-cli and the window, each given the same text file and key word,
// write the same encrypted file, and each decrypts what the other wrote back
// to the same text: the window driven through Open, Encrypt or Decrypt and
// Save with its own dialogs, the CLI run as a child process.

#include "Bytes.h"
#include "ModalDriver.h"
#include "Unit1.h"

#include "ApplicationTitle.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <random>

namespace {

std::string readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<cannot read " + path.toStdString() + ">";
    return file.readAll().toStdString();
}

bool writeBytes(const QString &path, const std::string &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly)
        && file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
}

// Runs `kloverin-cli COMMAND --key-file KEY -o OUTPUT INPUT`; an empty
// string on success, otherwise what went wrong.
QString runCli(const QString &command, const QString &keyFile, const QString &input, const QString &output)
{
    QProcess cli;
    cli.start(QStringLiteral(KLOVERIN_CLI_PATH),
              {command, QStringLiteral("--key-file"), keyFile, QStringLiteral("-o"), output, input});
    if (!cli.waitForFinished(30000))
        return QStringLiteral("kloverin-cli %1 did not finish: %2").arg(command, cli.errorString());
    if (cli.exitStatus() != QProcess::NormalExit || cli.exitCode() != 0)
        return QStringLiteral("kloverin-cli %1 failed with status %2: %3")
            .arg(command)
            .arg(cli.exitCode())
            .arg(QString::fromUtf8(cli.readAllStandardError()));
    return {};
}

} // namespace

class CliWindowInteropTest : public QObject {
    Q_OBJECT

private:
    // Open PATH through the window's Open dialog; false when a dialog was not
    // answered (the command never asked for a file).
    static bool openInWindow(TForm1 &form, const QString &path)
    {
        ModalDriver driver;
        driver.answerFileDialog(path);
        form.N11->trigger();
        return driver.pending() == 0;
    }

    static bool saveFromWindow(TForm1 &form, const QString &path)
    {
        ModalDriver driver;
        driver.answerFileDialog(path);
        form.N12->trigger();
        return driver.pending() == 0;
    }

private slots:
    void initTestCase()
    {
        QApplication::setApplicationName(applicationTitle());
        QVERIFY2(QFile::exists(QStringLiteral(KLOVERIN_CLI_PATH)), KLOVERIN_CLI_PATH);
    }

    void windowAndCliWriteTheSameBytes_data()
    {
        QTest::addColumn<std::string>("text");
        QTest::addColumn<QString>("key");
        std::mt19937 random(1251);
        QTest::newRow("Russian letters with CR LF") << cp1251("Ж\r\nщит\r\n") << QStringLiteral("key");
        QTest::newRow("lone CR and LF") << std::string("a\rb\nc\n\rd\r") << QStringLiteral("ab");
        QTest::newRow("random codes 1..255") << randomCodes(random, 4096) << QStringLiteral("Secret 42");
        QTest::newRow("all я, key я") << std::string(500, '\xFF') << QStringLiteral("я");
        QTest::newRow("Cyrillic key") << cp1251("Съешь же ещё этих мягких французских булок.")
                                      << QStringLiteral("ключевое слово Ёё");
        QTest::newRow("one-character key") << randomCodes(random, 300) << QStringLiteral("Ю");
        QTest::newRow("key longer than the text") << cp1251("да") << QStringLiteral("длинный ключ");
    }

    void windowAndCliWriteTheSameBytes()
    {
        QFETCH(std::string, text);
        QFETCH(QString, key);
        QVERIFY(text.find('\0') == std::string::npos);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString plain = dir.filePath(QStringLiteral("plain.txt"));
        const QString keyFile = dir.filePath(QStringLiteral("key"));
        QVERIFY(writeBytes(plain, text));
        QVERIFY(writeBytes(keyFile, key.toUtf8().toStdString() + "\n"));

        // Encrypt: the CLI and the window from the same plain text.
        const QString cliEncrypted = dir.filePath(QStringLiteral("cli-encrypted.txt"));
        const QString cliFailure = runCli(QStringLiteral("encrypt"), keyFile, plain, cliEncrypted);
        QVERIFY2(cliFailure.isEmpty(), qPrintable(cliFailure));

        TForm1 form;
        QVERIFY2(openInWindow(form, plain), "the Open dialog did not come");
        QCOMPARE(form.Memo1->readText(), text);
        form.Edit1->writeText(cp1251(key));
        form.N23->trigger();
        const QString windowEncrypted = dir.filePath(QStringLiteral("window-encrypted.txt"));
        QVERIFY2(saveFromWindow(form, windowEncrypted), "the Save dialog did not come");
        QCOMPARE(readBytes(windowEncrypted), readBytes(cliEncrypted));

        // Decrypt, crosswise: each side takes the other's encrypted file.
        QVERIFY2(openInWindow(form, cliEncrypted), "the Open dialog did not come");
        form.N24->trigger();
        const QString windowDecrypted = dir.filePath(QStringLiteral("window-decrypted.txt"));
        QVERIFY2(saveFromWindow(form, windowDecrypted), "the Save dialog did not come");

        const QString cliDecrypted = dir.filePath(QStringLiteral("cli-decrypted.txt"));
        const QString decryptFailure = runCli(QStringLiteral("decrypt"), keyFile, windowEncrypted, cliDecrypted);
        QVERIFY2(decryptFailure.isEmpty(), qPrintable(decryptFailure));

        QCOMPARE(readBytes(windowDecrypted), readBytes(cliDecrypted));
        QCOMPARE(readBytes(windowDecrypted), text);
    }
};

QTEST_MAIN(CliWindowInteropTest)
#include "CliWindowInteropTest.moc"
