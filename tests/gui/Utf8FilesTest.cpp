// Open and Save with the file type in UTF-8: a letter from another editor
// reaches the pane as Windows-1251 codes, what Windows-1251 lacks is counted
// and told after the text is shown, malformed UTF-8 leaves the pane alone,
// and a result saved as UTF-8 opens back to the same codes.

#include "support/Bytes.h"
#include "support/EveryCode.h"
#include "support/FileBytes.h"
#include "support/ModalDriver.h"
#include "Unit1.h"

#include "application/ApplicationStartup.h"
#include "codepage/Windows1251.h"
#include "files/FileFailure.h"
#include "files/TextFileReader.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The tests pass these names to the dialog as the type to pick, and dialogsKeepTheLastEncoding
// also compares one with what the Save dialog reports, so they must match the window's own file
// types letter for letter.
const QString kUtf8Text = QStringLiteral("Текст, кодировка UTF-8 (*.txt)");
const QString kUtf8Any = QStringLiteral("Все файлы, кодировка UTF-8 (*)");
const QString kWindows1251Text = QStringLiteral("Текст, кодировка Windows-1251 (*.txt)");

// What one command left behind. With no message box, boxes stays empty and sourceAtFirstBox is
// never filled.
struct Run {
    QList<ModalDriver::Box> boxes;
    std::string sourceAtFirstBox; // Memo1 when the first box came
    // Prepared answers that nothing asked for. Zero means that both the file dialog and the
    // message box came.
    std::size_t unanswered = 0;
};

// Runs Open or Save, answering its dialog with `name` in `fileType` and
// up to one message box with OK.
Run runCommand(TForm1 &form, QAction *command, const QString &name, const QString &fileType)
{
    // Declared before the driver, whose callback refers to it, so it is destroyed after the
    // driver.
    Run run;
    ModalDriver driver;
    // The answers are queued before the trigger because the command runs its dialogs inside
    // trigger(); once that call has begun, this function cannot act until they are closed.
    driver.answerFileDialog(name, fileType);
    driver.answerBoxes(run.boxes, 1, QStringLiteral("OK"),
                       [&run, &form] { run.sourceAtFirstBox = form.Memo1->readText(); });
    command->trigger();
    run.unanswered = driver.pending();
    return run;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot it is named after. The test slots make their own form and temporary folder, so no row finds
// another row's text or files.
class Utf8FilesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { application::prepareApplication(*qApp); }

    void opensAUtf8Letter_data()
    {
        // The first column is the file's bytes, the second the Windows-1251 codes expected in
        // Memo1. Line ends must pass through unchanged, hence separate rows for CR LF and LF.
        QTest::addColumn<std::string>("utf8");
        QTest::addColumn<std::string>("shown");
        QTest::newRow("CR LF") << std::string("Привет!\r\nКак дела?\r\n") << windows1251("Привет!\r\nКак дела?\r\n");
        QTest::newRow("LF") << std::string("Привет!\nКак дела?\n") << windows1251("Привет!\nКак дела?\n");
        // The three bytes of the mark must not reach the pane. Ё, №, the dash and € lie outside
        // the unbroken А to я run of Windows-1251, so a conversion that only shifts letters by a
        // fixed distance fails here.
        QTest::newRow("byte-order mark") << std::string("\xEF\xBB\xBFЁлка № 1 — 5 €") << windows1251("Ёлка № 1 — 5 €");
        QTest::newRow("empty file") << std::string() << std::string();
    }

    void opensAUtf8Letter()
    {
        QFETCH(std::string, utf8);
        QFETCH(std::string, shown);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("письмо.txt"));
        QVERIFY(writeFile(path, utf8));
        TForm1 form;
        // Open has to replace this text. Without it the empty file row would pass even if nothing
        // had been loaded.
        form.Memo1->writeText("earlier");

        const Run run = runCommand(form, form.N11, path, kUtf8Text);

        QCOMPARE(run.boxes.size(), 0);
        QCOMPARE(form.Memo1->readText(), shown);
        // Opening only reads: the file keeps its UTF-8 bytes, mark included.
        QCOMPARE(fileBytes(path), utf8);
    }

    void tellsWhatTheTextLost_data()
    {
        QTest::addColumn<std::string>("utf8");
        QTest::addColumn<std::string>("shown");
        QTest::addColumn<QString>("message");
        // Repeats a whole string, since 中 takes three bytes in UTF-8 and the count-and-char
        // constructor of std::string cannot repeat it.
        const auto times = [](int count, const std::string &piece) {
            std::string text;
            for (int i = 0; i < count; ++i)
                text += piece;
            return text;
        };
        // The counts 1, 3, 12 and 21 cover the Russian number forms: 21 takes the singular like 1,
        // while 12 takes the «символов» form although it ends in 2.
        QTest::newRow("1") << std::string("a中b") << std::string("a?b")
                           << "1 символ, которого нет в кодировке Windows-1251, заменён знаком «?».";
        // The losses are 中, the emoji and é. The emoji is four bytes but one character, so it adds
        // one to the count and leaves one question mark.
        QTest::newRow("3, one outside the basic plane")
            << std::string("Ж中a\xF0\x9F\x98\x80 café") << windows1251("Ж?a? caf?")
            << "3 символа, которых нет в кодировке Windows-1251, заменены знаком «?».";
        QTest::newRow("12") << times(12, "中") << std::string(12, '?')
                            << "12 символов, которых нет в кодировке Windows-1251, заменены знаком «?».";
        QTest::newRow("21") << times(21, "中") << std::string(21, '?')
                            << "21 символ, которого нет в кодировке Windows-1251, заменён знаком «?».";
        // U+0000 cuts the text; the offset counts the file's bytes, the mark's too.
        const QString cut = QStringLiteral("Текст обрезан на байте %1 (счёт с нуля): там в файле код 0, которого окно "
                                           "не может показать. Остальная часть файла не открыта.");
        // Six Cyrillic letters of two bytes each fill bytes 0 to 11, so the zero is at byte 12 and
        // «мир» is dropped.
        QTest::newRow("code 0") << std::string("Привет") + '\0' + "мир" << windows1251("Привет") << cut.arg(12);
        // The length 7 is needed because construction from a plain literal would stop at the zero.
        // The literal is split so that "ab" is not read as more digits of the \xBF escape. Three
        // mark bytes and two letters put the zero at byte 5.
        QTest::newRow("code 0 after the mark")
            << std::string("\xEF\xBB\xBF" "ab\0c", 7) << std::string("ab") << cut.arg(5);
    }

    void tellsWhatTheTextLost()
    {
        QFETCH(std::string, utf8);
        QFETCH(std::string, shown);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("письмо.txt"));
        QVERIFY(writeFile(path, utf8));
        TForm1 form;

        const Run run = runCommand(form, form.N11, path, kUtf8Any);

        QCOMPARE(run.unanswered, std::size_t(0));
        // A failed QCOMPARE leaves the test function, so first() below is never called on an empty
        // list.
        QCOMPARE(run.boxes.size(), 1);
        QCOMPARE(run.boxes.first().text, message);
        QCOMPARE(run.boxes.first().title, QStringLiteral("Кловерин"));
        QCOMPARE(run.boxes.first().icon, QMessageBox::NoIcon);
        QCOMPARE(run.boxes.first().buttons, QStringList{QStringLiteral("OK")});
        // The text was in the pane before the message came.
        QCOMPARE(run.sourceAtFirstBox, shown);
        QCOMPARE(form.Memo1->readText(), shown);
    }

    void malformedUtf8KeepsThePane_data()
    {
        QTest::addColumn<std::string>("bytes");
        QTest::addColumn<int>("offset");
        // П is 0xCF in Windows-1251, which in UTF-8 opens a two-byte sequence, but the next byte,
        // 0xF0, cannot continue it. The offset names the start of the bad sequence, so it is 0,
        // not 1.
        QTest::newRow("a Windows-1251 file") << windows1251("Привет") << 0;
        // Two letters fill bytes 0 to 3; the 0xD0 at byte 4 opens a sequence that the file ends
        // without completing.
        QTest::newRow("cut off at the end") << std::string("Жж\xD0") << 4;
        // Three mark bytes and "ok" come first, so the fault is at byte 5: 0xC0 is not allowed
        // anywhere in UTF-8.
        QTest::newRow("after a byte-order mark") << std::string("\xEF\xBB\xBFok\xC0\xAF") << 5;
    }

    void malformedUtf8KeepsThePane()
    {
        QFETCH(std::string, bytes);
        QFETCH(int, offset);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("письмо.txt"));
        QVERIFY(writeFile(path, bytes));
        TForm1 form;
        form.Memo1->writeText(windows1251("прежний текст"));

        const Run run = runCommand(form, form.N11, path, kUtf8Text);

        QCOMPARE(run.boxes.size(), 1);
        QCOMPARE(run.boxes.first().text,
                 QStringLiteral("Файл «%1» не в кодировке UTF-8: неверная последовательность в байте %2 (счёт с нуля)")
                     .arg(QDir::toNativeSeparators(path))
                     .arg(offset));
        QCOMPARE(run.boxes.first().icon, QMessageBox::Critical);
        QCOMPARE(run.boxes.first().title, QStringLiteral("Кловерин"));
        QCOMPARE(form.Memo1->readText(), windows1251("прежний текст"));
    }

    // Every code, control codes, lone CR and LF and 0x98 included, comes
    // back from a UTF-8 file, which has no byte-order mark.
    void everyCodeSurvivesAUtf8SaveAndOpen()
    {
        QTemporaryDir dir;
        TForm1 form;
        // Save writes Memo2, the result pane, while Open fills Memo1, so the round trip below goes
        // from one pane to the other through the file.
        form.Memo2->writeText(testsupport::everyCode());

        // The name is given without an extension; the file is then looked for with .txt added.
        QCOMPARE(runCommand(form, form.N12, dir.filePath(QStringLiteral("все коды")), kUtf8Text).boxes.size(), 0);
        const QString saved = dir.filePath(QStringLiteral("все коды.txt"));
        QCOMPARE(fileBytes(saved), codepage::utf8FromWindows1251(testsupport::everyCode()));

        QCOMPARE(runCommand(form, form.N11, saved, kUtf8Text).boxes.size(), 0);
        QCOMPARE(form.Memo1->readText(), testsupport::everyCode());
    }

    // The counterpart of the UTF-8 save: with the Windows-1251 type the file holds the pane's
    // codes as they are, one byte each.
    void windows1251SaveStaysBytes()
    {
        QTemporaryDir dir;
        TForm1 form;
        form.Memo2->writeText(testsupport::everyCode());
        QCOMPARE(runCommand(form, form.N12, dir.filePath(QStringLiteral("коды")), kWindows1251Text).boxes.size(), 0);
        QCOMPARE(fileBytes(dir.filePath(QStringLiteral("коды.txt"))), testsupport::everyCode());
    }

    // Each dialog starts with the file type of its last accepted run; a
    // cancelled run, and the other dialog, change nothing.
    void dialogsKeepTheLastEncoding()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("письмо.txt"));
        QVERIFY(writeFile(path, "text"));
        TForm1 form;
        form.Memo2->writeText("result");
        // The accepted run that sets the Open dialog's type; the checks below depend on it.
        QCOMPARE(runCommand(form, form.N11, path, kUtf8Any).boxes.size(), 0);

        QString openStartedWith;
        QString saveStartedWith;
        {
            ModalDriver driver;
            // Steps are used up in the order they were added, one for each modal window, so this
            // one meets Open and the next meets Save. The triggers below must keep that order.
            driver.then([&openStartedWith](QWidget *modal) {
                if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
                    openStartedWith = dialog->selectedNameFilter();
                    // Picks another type just before cancelling, so that the second opening can
                    // show whether a cancelled choice was kept.
                    dialog->selectNameFilter(QStringLiteral("Текст, кодировка Windows-1251 (*.txt)"));
                }
                // Called by name because modal is only known as a QWidget. It also runs when the
                // window is not a file dialog, so the command's modal loop still ends.
                QMetaObject::invokeMethod(modal, "reject", Qt::DirectConnection);
            });
            driver.then([&saveStartedWith](QWidget *modal) {
                if (auto *dialog = qobject_cast<QFileDialog *>(modal))
                    saveStartedWith = dialog->selectedNameFilter();
                QMetaObject::invokeMethod(modal, "reject", Qt::DirectConnection);
            });
            form.N11->trigger();
            form.N12->trigger();
            QCOMPARE(driver.pending(), std::size_t(0));
        }
        // The open dialog hides the patterns; some versions of the toolkit
        // report the type without them.
        QCOMPARE(openStartedWith.section(QStringLiteral(" ("), 0, 0), QStringLiteral("Все файлы, кодировка UTF-8"));
        // Save has not been accepted on this form, so it still offers Windows-1251 although Open
        // has moved to UTF-8.
        QCOMPARE(saveStartedWith, kWindows1251Text);

        // The cancelled choice did not stick.
        QString openStartedAgainWith;
        ModalDriver driver;
        driver.then([&openStartedAgainWith](QWidget *modal) {
            if (auto *dialog = qobject_cast<QFileDialog *>(modal))
                openStartedAgainWith = dialog->selectedNameFilter();
            QMetaObject::invokeMethod(modal, "reject", Qt::DirectConnection);
        });
        form.N11->trigger();
        QCOMPARE(openStartedAgainWith.section(QStringLiteral(" ("), 0, 0),
                 QStringLiteral("Все файлы, кодировка UTF-8"));
    }

    // The pane's capacity counts the converted codes, not the file's bytes.
    void capacityBoundsTheConvertedText_data()
    {
        QTest::addColumn<int>("letters");
        QTest::addColumn<bool>("fits");
        // With the mark the file is 2003 bytes, about twice the capacity of 1000, yet it must fit
        // because it converts to 1000 codes.
        QTest::newRow("two bytes a letter, at the capacity") << 1000 << true;
        QTest::newRow("one letter over") << 1001 << false;
    }

    void capacityBoundsTheConvertedText()
    {
        QFETCH(int, letters);
        QFETCH(bool, fits);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("буквы.txt"));
        std::string utf8 = "\xEF\xBB\xBF";
        for (int i = 0; i < letters; ++i)
            utf8 += "ж";
        QVERIFY(writeFile(path, utf8));
        try {
            // Calls the reader directly, so the capacity can be a small number chosen here.
            const auto converted = files::readUtf8(path, 1000);
            // Reached only when nothing was thrown, which is a failure for the row of 1001
            // letters.
            QVERIFY2(fits, "a text over the capacity was read");
            // 0xE6 is ж in Windows-1251; the exact length also shows that the mark added no code.
            QCOMPARE(converted.text, std::string(std::size_t(letters), '\xE6'));
            QCOMPARE(converted.replaced, std::uint64_t(0));
        } catch (const files::FileFailure &failure) {
            QVERIFY2(!fits, qPrintable(failure.message()));
            QCOMPARE(failure.message(), QStringLiteral("Text exceeds memo capacity"));
        }
    }
};

QTEST_MAIN(Utf8FilesTest)
#include "Utf8FilesTest.moc"
