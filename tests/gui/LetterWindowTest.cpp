// The letter form in the window: «Письмо простым шифром» writes it into
// Memo2, «Дешифровать» reads it from Memo1 by itself, through what mail and
// messengers do to it, and reports damage without touching Memo2.

#include "support/Bytes.h"
#include "support/CipherReference.h"
#include "support/EveryCode.h"
#include "support/LetterTransit.h"
#include "support/ModalDriver.h"
#include "support/RandomCodes.h"
#include "Unit1.h"

#include "application/ApplicationStartup.h"
#include "letter/Letter.h"

#include <QTest>

#include <random>

// Drives TForm1 through its actions: N25 turns Memo1's text and Edit1's key into a letter in
// Memo2, and N24 turns a letter in Memo1 back into text in Memo2. Letters come from letterOf,
// whose form is gone by the time another form reads them, so only the letter text and the key pass
// from writer to reader. A ModalDriver has to be armed before N24 is triggered, because a modal
// box holds up the trigger until it is answered.
class LetterWindowTest : public QObject {
    Q_OBJECT

private:
    static std::string letterOf(const std::string &text, const std::string &key)
    {
        TForm1 form;
        form.Memo1->writeText(text);
        form.Edit1->writeText(key);
        form.N25->trigger();
        return form.Memo2->readText();
    }

private slots:
    // QtTest runs this before the data functions, which matters because one of them already builds
    // a form through letterOf. If it fails, no other test runs.
    void initTestCase() { QVERIFY(application::prepareApplication(*qApp)); }

    void roundTripsEveryCodeAndRandomTexts_data()
    {
        QTest::addColumn<std::string>("text");
        QTest::addColumn<std::string>("key");
        // The fixed seed starts the engine in the same state on each run, so a failing row can be
        // repeated.
        std::mt19937 random(19);
        QTest::newRow("every code") << testsupport::everyCode() << windows1251("ключ");
        QTest::newRow("every code, key of every code") << testsupport::everyCode() << testsupport::everyCode();
        // The key length is 1 + size % 13, so it stays within 1 to 13 and is never empty: size 1
        // gets a key of 2, longer than its text, and size 1000 gets one of 13.
        for (const std::size_t size : {1, 2, 3, 57, 58, 1000, 100000})
            QTest::addRow("random %zu", size) << testsupport::randomCodes(random, size)
                                             << testsupport::randomCodes(random, 1 + size % 13);
    }

    void roundTripsEveryCodeAndRandomTexts()
    {
        QFETCH(std::string, text);
        QFETCH(std::string, key);
        const std::string letterText = letterOf(text, key);
        // The raw form's bytes, in lines of ASCII ended with CR LF.
        QCOMPARE(letterText, letter::writeLetter(testsupport::encrypt(text, key), letter::LineEnd::CrLf));
        // Holds for signed and unsigned char alike: a code above 127 is either negative and fails
        // the first bound, or fails the second.
        QVERIFY(std::ranges::all_of(letterText, [](char c) { return c == '\r' || c == '\n' || (c >= ' ' && c < 127); }));

        TForm1 form;
        form.Memo1->writeText(letterText);
        form.Edit1->writeText(key);
        // Random codes are no text: the warning that says so is answered.
        ModalDriver driver;
        // The list is filled but not compared, so the number of warnings is not part of this test.
        QList<ModalDriver::Box> warnings;
        driver.answerBoxes(warnings, 1);
        form.N24->trigger();
        QCOMPARE(form.Memo2->readText(), text);
    }

    void readsTheLetterThroughWhatTransitDoes()
    {
        const std::string text = windows1251("Моя дорогая,\r\nя пишу тебе из Ярославля.\r\n") + testsupport::everyCode();
        const std::string key = windows1251("секрет");
        const std::string sent = letterOf(text, key);
        for (const testsupport::LetterChange &change : testsupport::harmlessChanges()) {
            // A new form for each change keeps Memo2 from still holding the right text of the
            // change before.
            TForm1 form;
            form.Memo1->writeText(change.apply(sent));
            form.Edit1->writeText(key);
            // Every code is no text: the warning that says so is answered.
            ModalDriver driver;
            QList<ModalDriver::Box> warnings;
            driver.answerBoxes(warnings, 1);
            form.N24->trigger();
            // QVERIFY2 puts the name of the change in the failure message, which these changes
            // need because they share one test row.
            QVERIFY2(form.Memo2->readText() == text, change.name.c_str());
        }
    }

    void reportsDamageAndKeepsMemo2_data()
    {
        QTest::addColumn<std::string>("received");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("selected"); // in Memo1, where the damage has one place
        const std::string sent = letterOf(windows1251("Встречаемся в полдень у старой мельницы. ") + testsupport::everyCode(),
                                          windows1251("ключ"));
        const QString checksum = QStringLiteral("Письмо повреждено в пути: текст письма не сходится с контрольной суммой: "
                                                "символ изменён или строка потеряна.");
        // Keyed by LetterChange name. A name missing here yields an empty message, which no longer
        // matches the box, so a new harmful change needs its entry.
        const QMap<QString, QString> messages = {
            {"ChangedBase64Character", checksum},
            {"LostLine", checksum},
            {"CutOffEnd", "Письмо повреждено в пути: оно оборвано до последней строки "
                          "«-----END KLOVERIN LETTER-----» (строка 5)."},
        };
        for (const testsupport::LetterChange &change : testsupport::harmfulChanges())
            QTest::newRow(change.name.c_str()) << change.apply(sent) << messages.value(QString::fromStdString(change.name))
                                               << QString();
        const QString shown = QStringLiteral(" Это место выделено в тексте слева.");
        std::string begin = sent;
        // A small L replaces the capital I. Five dashes and "BEG" come before it, hence position
        // 9.
        begin.replace(begin.find("BEGIN"), 5, "BEGlN");
        QTest::newRow("DamagedBeginLine")
            << begin
            << "Письмо повреждено в пути: его первая строка «-----BEGIN KLOVERIN LETTER-----» изменена (строка 1, позиция "
               "9): похоже, символ заменён другим, например русская буква стоит вместо похожей латинской."
                + shown
            << QStringLiteral("l");
        std::string character = sent;
        character[character.find("Version: 1\r\n") + 14] = '*';
        QTest::newRow("CharacterOutsideBase64")
            << character << "Письмо повреждено в пути: посторонний символ в строке 3, позиция 3." + shown
            << QStringLiteral("*");
        // Russian text before the letter counts one character a code, as the pane shows it.
        std::string lookAlike = windows1251("Привет! Вот письмо:\r\n") + sent;
        // Only the O changes, to the Russian letter. Five dashes, "BEGIN", a space and "KL" make
        // 13 characters before it, hence position 14, and the greeting moves the line to 2.
        lookAlike.replace(lookAlike.find("KLOVERIN"), 3, windows1251("KLО"));
        QTest::newRow("LookAlikeAfterRussianText")
            << lookAlike
            << "Письмо повреждено в пути: его первая строка «-----BEGIN KLOVERIN LETTER-----» изменена (строка 2, позиция "
               "14): похоже, символ заменён другим, например русская буква стоит вместо похожей латинской."
                + shown
            << QStringLiteral("О");
    }

    void reportsDamageAndKeepsMemo2()
    {
        QFETCH(std::string, received);
        QFETCH(QString, message);
        QFETCH(QString, selected);
        TForm1 form;
        form.show();
        form.Memo1->writeText(received);
        form.Edit1->writeText(windows1251("ключ"));
        // An earlier result stands in Memo2, so that a failed reading which cleared or overwrote
        // it would show.
        form.Memo2->writeText(windows1251("прежний результат"));
        ModalDriver driver;
        ModalDriver::Box box;
        driver.answerBox(box);
        form.N24->trigger();
        QVERIFY(box.seen);
        QCOMPARE(box.text, message);
        QCOMPARE(box.title, QStringLiteral("Кловерин"));
        QCOMPARE(box.icon, QMessageBox::Warning);
        // Empty for the rows whose damage has no single place: there nothing may be selected.
        QCOMPARE(form.Memo1->selectedText(), selected);
        QCOMPARE(form.Memo1->readText(), received);
        QCOMPARE(form.Memo2->readText(), windows1251("прежний результат"));
    }
};

QTEST_MAIN(LetterWindowTest)
#include "LetterWindowTest.moc"
