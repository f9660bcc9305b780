// kloverin-cli and the window, each given the same text file and key word,
// write the same encrypted file, and each decrypts what the other wrote back
// to the same text: the window driven through Open, Encrypt or Decrypt and
// Save with its own dialogs, the CLI run as a child process. A plain text in
// UTF-8 goes through the window's UTF-8 file type and the CLI's
// --encoding utf-8; the cipher texts are the same Windows-1251 bytes. A
// letter form written by either side, changed as mail changes it, is read
// back to the exact text by the other. So is a strong letter (and the
// CLI's strong file, opened in the window), whose key both derive from the
// UTF-8 of the same key word; and a strong letter's text arrives as it was
// written, in UTF-8 or in Windows-1251.

#include "support/Bytes.h"
#include "support/EveryCode.h"
#include "support/FileBytes.h"
#include "support/LetterTransit.h"
#include "support/ModalDriver.h"
#include "Unit1.h"

#include "application/ApplicationStartup.h"
#include "codepage/Windows1251.h"
#include "letter/Letter.h"
#include "strong/CipherTextKind.h"
#include "strong/StrongLetter.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <random>

namespace {

// Runs `kloverin-cli COMMAND [--encoding ENCODING] [OPTIONS] --key-file KEY
// -o OUTPUT INPUT`; an empty string on success, otherwise what went wrong.
QString runCli(const QString &command, const QString &encoding, const QString &keyFile, const QString &input,
               const QString &output, const QStringList &options = {})
{
    QStringList arguments{command, QStringLiteral("--key-file"), keyFile, QStringLiteral("-o"), output, input};
    if (!encoding.isEmpty())
        arguments << QStringLiteral("--encoding") << encoding;
    arguments << options;
    QProcess cli;
    cli.start(QStringLiteral(KLOVERIN_CLI_PATH), arguments);
    if (!cli.waitForFinished(30000))
        return QStringLiteral("kloverin-cli %1 did not finish: %2").arg(command, cli.errorString());
    if (cli.exitStatus() != QProcess::NormalExit || cli.exitCode() != 0)
        return QStringLiteral("kloverin-cli %1 failed with status %2: %3")
            .arg(command)
            .arg(cli.exitCode())
            .arg(QString::fromUtf8(cli.readAllStandardError()));
    return {};
}

// A scratch folder holding what both sides are given: the key file (the
// key word's UTF-8 and a line break) and the plain text.
struct Inputs {
    Inputs(const QString &key, const std::string &text)
        : keyFile(dir.filePath(QStringLiteral("key"))), plainFile(dir.filePath(QStringLiteral("plain.txt"))),
          ready(dir.isValid() && writeFile(keyFile, key.toUtf8().toStdString() + "\n") && writeFile(plainFile, text))
    {
    }

    QTemporaryDir dir;
    QString keyFile;
    QString plainFile;
    bool ready;
};

// «Дешифровать», answering the warning a result of random codes brings.
void decryptInWindow(TForm1 &form)
{
    ModalDriver driver;
    QList<ModalDriver::Box> warnings;
    driver.answerBoxes(warnings, 1);
    form.N24->trigger();
}

} // namespace

class CliWindowInteropTest : public QObject {
    Q_OBJECT

private:
    // Open PATH through the window's Open dialog in the file type given
    // (empty: the first); false when a dialog was not answered (the command
    // never asked for a file).
    static bool openInWindow(TForm1 &form, const QString &path, const QString &fileType = {})
    {
        ModalDriver driver;
        driver.answerFileDialog(path, fileType);
        form.N11->trigger();
        return driver.pending() == 0;
    }

    static bool saveFromWindow(TForm1 &form, const QString &path, const QString &fileType = {})
    {
        ModalDriver driver;
        driver.answerFileDialog(path, fileType);
        form.N12->trigger();
        return driver.pending() == 0;
    }

private slots:
    void initTestCase()
    {
        application::prepareApplication(*qApp);
        QVERIFY2(QFile::exists(QStringLiteral(KLOVERIN_CLI_PATH)), KLOVERIN_CLI_PATH);
    }

    void windowAndCliWriteTheSameBytes_data()
    {
        QTest::addColumn<QString>("encoding"); // of the plain text; empty: the default
        QTest::addColumn<std::string>("plain");     // the file given to encrypt
        QTest::addColumn<std::string>("text");      // the codes the cipher works on
        QTest::addColumn<std::string>("decrypted"); // the file decrypt writes
        QTest::addColumn<QString>("key");
        std::mt19937 random(1251);
        const auto bytes = [](const char *name, const std::string &text, const QString &key) {
            QTest::newRow(name) << QString() << text << text << text << key;
        };
        bytes("Russian letters with CR LF", windows1251("Ж\r\nщит\r\n"), QStringLiteral("key"));
        bytes("lone CR and LF", std::string("a\rb\nc\n\rd\r"), QStringLiteral("ab"));
        bytes("random codes 1..255", randomCodes(random, 4096), QStringLiteral("Secret 42"));
        bytes("all я, key я", std::string(500, '\xFF'), QStringLiteral("я"));
        bytes("Cyrillic key", windows1251("Съешь же ещё этих мягких французских булок."),
              QStringLiteral("ключевое слово Ёё"));
        bytes("one-character key", randomCodes(random, 300), QStringLiteral("Ю"));
        bytes("key longer than the text", windows1251("да"), QStringLiteral("длинный ключ"));

        const QString utf8 = QStringLiteral("utf-8");
        QTest::newRow("UTF-8 letter with CR LF")
            << utf8 << std::string("Привет!\r\nКак дела?\r\n") << windows1251("Привет!\r\nКак дела?\r\n")
            << std::string("Привет!\r\nКак дела?\r\n") << QStringLiteral("ключ");
        // The mark is skipped on the way in and not written on the way out.
        QTest::newRow("UTF-8 letter with LF and a byte-order mark")
            << utf8 << std::string("\xEF\xBB\xBFЖ\nщит\n") << windows1251("Ж\nщит\n") << std::string("Ж\nщит\n")
            << QStringLiteral("key");
        const std::string codes = randomCodes(random, 4096);
        QTest::newRow("UTF-8, random codes 1..255")
            << utf8 << codepage::utf8FromWindows1251(codes) << codes << codepage::utf8FromWindows1251(codes)
            << QStringLiteral("Secret 42");
    }

    void windowAndCliWriteTheSameBytes()
    {
        QFETCH(QString, encoding);
        QFETCH(std::string, plain);
        QFETCH(std::string, text);
        QFETCH(std::string, decrypted);
        QFETCH(QString, key);
        QVERIFY(text.find('\0') == std::string::npos);
        // The window's file type for the plain text.
        const QString plainType = encoding.isEmpty() ? QString() : QStringLiteral("Текст, кодировка UTF-8 (*.txt)");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString plainFile = dir.filePath(QStringLiteral("plain.txt"));
        const QString keyFile = dir.filePath(QStringLiteral("key"));
        QVERIFY(writeFile(plainFile, plain));
        QVERIFY(writeFile(keyFile, key.toUtf8().toStdString() + "\n"));

        // Encrypt: the CLI and the window from the same plain text.
        const QString cliEncrypted = dir.filePath(QStringLiteral("cli-encrypted.txt"));
        const QString cliFailure = runCli(QStringLiteral("encrypt"), encoding, keyFile, plainFile, cliEncrypted);
        QVERIFY2(cliFailure.isEmpty(), qPrintable(cliFailure));

        TForm1 form;
        QVERIFY2(openInWindow(form, plainFile, plainType), "the Open dialog did not come");
        QCOMPARE(form.Memo1->readText(), text);
        form.Edit1->writeText(windows1251(key.toStdString()));
        form.N23->trigger();
        const QString windowEncrypted = dir.filePath(QStringLiteral("window-encrypted.txt"));
        QVERIFY2(saveFromWindow(form, windowEncrypted, QStringLiteral("Текст, кодировка Windows-1251 (*.txt)")),
                 "the Save dialog did not come");
        QCOMPARE(fileBytes(windowEncrypted), fileBytes(cliEncrypted));

        // Decrypt, crosswise: each side takes the other's encrypted file.
        QVERIFY2(openInWindow(form, cliEncrypted, QStringLiteral("Текст, кодировка Windows-1251 (*.txt)")),
                 "the Open dialog did not come");
        decryptInWindow(form);
        const QString windowDecrypted = dir.filePath(QStringLiteral("window-decrypted.txt"));
        QVERIFY2(saveFromWindow(form, windowDecrypted, plainType), "the Save dialog did not come");

        const QString cliDecrypted = dir.filePath(QStringLiteral("cli-decrypted.txt"));
        const QString decryptFailure =
            runCli(QStringLiteral("decrypt"), encoding, keyFile, windowEncrypted, cliDecrypted);
        QVERIFY2(decryptFailure.isEmpty(), qPrintable(decryptFailure));

        QCOMPARE(fileBytes(windowDecrypted), fileBytes(cliDecrypted));
        QCOMPARE(fileBytes(windowDecrypted), decrypted);
    }

    void lettersCrossBetweenWindowAndCli_data()
    {
        QTest::addColumn<std::string>("text");
        std::mt19937 random(19);
        QTest::newRow("every code") << testsupport::everyCode();
        QTest::newRow("random codes") << randomCodes(random, 5000);
    }

    // Each letter as mail brings it back: line ends changed, re-wrapped,
    // quoted, with blanks and text around it.
    void lettersCrossBetweenWindowAndCli()
    {
        QFETCH(std::string, text);
        const QString key = QStringLiteral("ключ письма");
        const Inputs inputs(key, text);
        QVERIFY(inputs.ready);
        const QTemporaryDir &dir = inputs.dir;
        const QString &keyFile = inputs.keyFile;
        const QString &plainFile = inputs.plainFile;
        const auto inTransit = [](const std::string &sent) {
            for (const testsupport::LetterChange &change : testsupport::harmlessChanges()) {
                if (change.name == "AllAtOnce")
                    return change.apply(sent);
            }
            return std::string();
        };

        // The window's letter, decrypted by the CLI.
        TForm1 form;
        form.Memo1->writeText(text);
        form.Edit1->writeText(windows1251(key.toStdString()));
        form.N25->trigger();
        const QString windowLetter = dir.filePath(QStringLiteral("window-letter.txt"));
        QVERIFY(writeFile(windowLetter, inTransit(form.Memo2->readText())));
        const QString cliDecrypted = dir.filePath(QStringLiteral("cli-decrypted.txt"));
        const QString decryptFailure = runCli(QStringLiteral("decrypt"), {}, keyFile, windowLetter, cliDecrypted);
        QVERIFY2(decryptFailure.isEmpty(), qPrintable(decryptFailure));
        QCOMPARE(fileBytes(cliDecrypted), text);

        // The CLI's letter, pasted into the window and decrypted there.
        const QString cliLetter = dir.filePath(QStringLiteral("cli-letter.txt"));
        const QString encryptFailure =
            runCli(QStringLiteral("encrypt"), {}, keyFile, plainFile, cliLetter, {QStringLiteral("--armor")});
        QVERIFY2(encryptFailure.isEmpty(), qPrintable(encryptFailure));
        // The same letter as the window's, with LF line ends.
        QCOMPARE(fileBytes(cliLetter), letter::writeLetter(letter::readLetter(form.Memo2->readText()), letter::LineEnd::Lf));
        form.Memo1->writeText(inTransit(fileBytes(cliLetter)));
        decryptInWindow(form);
        QCOMPARE(form.Memo2->readText(), text);
    }

    void strongLettersCrossBetweenWindowAndCli_data()
    {
        QTest::addColumn<std::string>("text");
        QTest::addColumn<QString>("key");
        std::mt19937 random(28);
        QTest::newRow("every code, Cyrillic key") << testsupport::everyCode() << QStringLiteral("ключ Ёё «надёжно»");
        QTest::newRow("random codes over a chunk, key with №")
            << randomCodes(random, 70000) << QStringLiteral("№ 12 и «ёлка»");
    }

    void strongLettersCrossBetweenWindowAndCli()
    {
        QFETCH(std::string, text);
        QFETCH(QString, key);
        const Inputs inputs(key, text);
        QVERIFY(inputs.ready);
        const QTemporaryDir &dir = inputs.dir;
        const QString &keyFile = inputs.keyFile;
        const QString &plainFile = inputs.plainFile;
        constexpr int kDerivation = 60000;

        // The window's strong letter, decrypted by the CLI.
        TForm1 form;
        form.Memo1->writeText(text);
        form.Edit1->writeText(windows1251(key.toStdString()));
        form.N27->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!form.Memo2->readText().empty(), kDerivation);
        const QString windowLetter = dir.filePath(QStringLiteral("window-letter.txt"));
        QVERIFY(writeFile(windowLetter, form.Memo2->readText()));
        const QString cliDecrypted = dir.filePath(QStringLiteral("cli-decrypted.txt"));
        const QString decryptFailure = runCli(QStringLiteral("decrypt"), {}, keyFile, windowLetter, cliDecrypted);
        QVERIFY2(decryptFailure.isEmpty(), qPrintable(decryptFailure));
        QCOMPARE(fileBytes(cliDecrypted), text);

        // The CLI's strong letter pasted, and its strong file opened, in the
        // window and decrypted there.
        for (const bool armor : {true, false}) {
            const QString cliSealed = dir.filePath(armor ? QStringLiteral("cli-letter.txt") : QStringLiteral("cli.klv"));
            QStringList options{QStringLiteral("--strong"), QStringLiteral("--cost"), QStringLiteral("64,2")};
            if (armor)
                options << QStringLiteral("--armor");
            const QString encryptFailure = runCli(QStringLiteral("encrypt"), {}, keyFile, plainFile, cliSealed, options);
            QVERIFY2(encryptFailure.isEmpty(), qPrintable(encryptFailure));
            if (armor)
                form.Memo1->writeText(fileBytes(cliSealed));
            else
                QVERIFY2(openInWindow(form, cliSealed), "the Open dialog did not come");
            QVERIFY(strong::cipherTextKind(form.Memo1->readText()) == strong::CipherTextKind::StrongLetter);
            form.Memo2->writeText({});
            form.N24->trigger();
            QTRY_COMPARE_WITH_TIMEOUT(form.Memo2->readText(), text, kDerivation);
        }
    }

    // A letter arrives as it was written: a UTF-8 file that kloverin-cli
    // makes a strong letter of (no --encoding, and no warning needed)
    // decrypts in the window to its letters; the window's strong letter
    // decrypts in kloverin-cli to its Windows-1251 bytes in a file and to
    // the same letters in UTF-8 where UTF-8 is asked for (as a UTF-8
    // terminal is shown it: tests/cli's Utf8Encoding).
    void strongLettersArriveAsWritten()
    {
        const QString key = QStringLiteral("Ёлкин дрозд: 7 зелёных кастрюль, шарф и Волга");
        const std::string utf8 = "Аня, привет!";
        const std::string codes = windows1251(utf8);
        const Inputs inputs(key, utf8);
        QVERIFY(inputs.ready);
        const QTemporaryDir &dir = inputs.dir;
        constexpr int kDerivation = 60000;

        const QString cliLetter = dir.filePath(QStringLiteral("cli-letter.txt"));
        const QString encryptFailure = runCli(QStringLiteral("encrypt"), {}, inputs.keyFile, inputs.plainFile, cliLetter,
                                              {QStringLiteral("--strong"), QStringLiteral("--armor")});
        QVERIFY2(encryptFailure.isEmpty(), qPrintable(encryptFailure));
        TForm1 form;
        form.Edit1->writeText(windows1251(key.toStdString()));
        form.Memo1->writeText(fileBytes(cliLetter));
        form.N24->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(form.Memo2->readText(), codes, kDerivation);
        QCOMPARE(form.Label4->text(), QStringLiteral("Надёжное письмо: подлинность проверена"));

        form.Memo1->writeText(codes);
        form.Memo2->writeText({});
        form.N27->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!form.Memo2->readText().empty(), kDerivation);
        const QString windowLetter = dir.filePath(QStringLiteral("window-letter.txt"));
        QVERIFY(writeFile(windowLetter, form.Memo2->readText()));
        for (const QString &encoding : {QString(), QStringLiteral("utf-8")}) {
            const QString decrypted = dir.filePath(QStringLiteral("cli-decrypted.txt"));
            const QString decryptFailure = runCli(QStringLiteral("decrypt"), encoding, inputs.keyFile, windowLetter, decrypted);
            QVERIFY2(decryptFailure.isEmpty(), qPrintable(decryptFailure));
            QCOMPARE(fileBytes(decrypted), encoding.isEmpty() ? codes : utf8);
        }
    }
};

QTEST_MAIN(CliWindowInteropTest)
#include "CliWindowInteropTest.moc"
