// One key word never serves both ciphers: the key-word cipher's first
// result of a run tells, without a modal box, that its key word is found
// from the text; where a strong letter was made or read with the key word
// earlier in the run, the key-word cipher asks first, «Нет» by default.

#include "support/ModalDriver.h"
#include "support/Typing.h"
#include "support/Windows1251.h"
#include "Unit1.h"

#include "application/ApplicationStartup.h"
#include "strong/CipherTextKind.h"

#include <QMessageBox>
#include <QTest>

namespace {

const QString kNotice = QStringLiteral("Простой шифр бережёт текст только от беглого взгляда: его ключевое слово "
                                       "находится по самому шифрованному тексту. Не берите это ключевое слово для "
                                       "надёжного письма.");
const QString kQuestion = QStringLiteral("Этим ключевым словом в этот раз уже зашифровано или прочитано надёжное "
                                         "письмо. Простой шифр выдаёт своё ключевое слово любому, у кого есть "
                                         "шифрованный текст, а с ним и надёжное письмо.\n\nВсё равно зашифровать "
                                         "простым шифром с этим словом?");
const QString kStrongKey = QStringLiteral("сова мост зелёный кефир");

// Argon2id at the default cost takes about a second; a loaded machine more.
constexpr int kDerivationTimeout = 60000;

std::string codes(const QString &text)
{
    return testsupport::windows1251(text.toStdString());
}

QList<QMessageBox *> notices(TForm1 &form)
{
    QList<QMessageBox *> shown;
    for (QMessageBox *box : form.findChildren<QMessageBox *>()) {
        if (box->isVisible())
            shown << box;
    }
    return shown;
}

const QString kText = QStringLiteral("Встречаемся в полдень.");

// The window shown, and a strong letter of kText made in it with
// kStrongKey, waited for; no box expected.
void makeStrongLetter(TForm1 &form)
{
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.Memo1->writeText(codes(kText));
    form.Edit1->writeText(codes(kStrongKey));
    form.N27->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(strong::cipherTextKind(form.Memo2->readText()) == strong::CipherTextKind::StrongLetter,
                             kDerivationTimeout);
}

} // namespace

class SeparateKeyWordsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(application::prepareApplication(*qApp)); }

    // Told with the first result, by Шифровать or the letter alike, in a box
    // that neither waits nor takes the keyboard; never again in the run.
    void keyWordCipherIsExplainedOnceARun_data()
    {
        QTest::addColumn<QString>("first");
        QTest::newRow("Шифровать first") << QStringLiteral("N23");
        QTest::newRow("Письмо простым шифром first") << QStringLiteral("N25");
    }

    void keyWordCipherIsExplainedOnceARun()
    {
        QFETCH(QString, first);
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.Memo1->writeText(codes(kText));
        form.Edit1->writeText(codes(QStringLiteral("ключ")));
        form.Edit1->setFocus();
        QAction *firstAction = first == QStringLiteral("N23") ? form.N23 : form.N25;
        QAction *second = firstAction == form.N23 ? form.N25 : form.N23;

        firstAction->trigger();
        QVERIFY(!form.Memo2->readText().empty());
        const QList<QMessageBox *> shown = notices(form);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0]->text(), kNotice);
        QCOMPARE(shown[0]->icon(), QMessageBox::Information);
        QVERIFY(!shown[0]->isModal());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        // The user types on where they were.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(form.Edit1));
        shown[0]->buttons().value(0)->click();
        QTRY_VERIFY(notices(form).isEmpty());

        for (QAction *again : {second, firstAction}) {
            again->trigger();
            QTest::qWait(20);
            QVERIFY2(notices(form).isEmpty(), qPrintable(again->text()));
        }
    }

    // The question comes where the key word made a strong letter in this
    // window, not for another key word; «Нет», Enter's answer, keeps Memo2
    // and leaves the key word selected, so that the one typed next replaces
    // it; «Да» encrypts.
    void strongLettersKeyWordIsAskedAbout()
    {
        TForm1 form;
        makeStrongLetter(form);
        if (QTest::currentTestFailed())
            return;
        const std::string sent = form.Memo2->readText();

        {
            ModalDriver driver;
            ModalDriver::Box box;
            driver.answerBox(box, QStringLiteral("Нет"));
            form.N25->trigger();
            QVERIFY(box.seen);
            QCOMPARE(box.text, kQuestion);
            QCOMPARE(box.defaultButton, QStringLiteral("Нет"));
            QCOMPARE(form.Memo2->readText(), sent);
            QCOMPARE(form.focusWidget(), static_cast<QWidget *>(form.Edit1));
            QVERIFY(form.Edit1->hasSelectedText());
            QCOMPARE(form.Edit1->selectionLength(), kStrongKey.size());
            typeText(form.Edit1, QStringLiteral("ёж"));
            QCOMPARE(form.Edit1->readText(), codes(QStringLiteral("ёж")));
            QVERIFY(notices(form).isEmpty()); // no result, nothing to tell
        }

        // Another key word is not asked about.
        {
            ModalDriver driver;
            ModalDriver::Box box;
            driver.answerBox(box);
            form.N23->trigger();
            QTest::qWait(50);
            QVERIFY2(!box.seen, qPrintable(box.text));
            QVERIFY(form.Memo2->readText() != sent);
        }

        // «Да» encrypts all the same.
        form.Edit1->writeText(codes(kStrongKey));
        {
            ModalDriver driver;
            ModalDriver::Box box;
            driver.answerBox(box, QStringLiteral("Да"));
            form.N23->trigger();
            QVERIFY(box.seen);
            QCOMPARE(box.text, kQuestion);
        }
        QVERIFY(strong::cipherTextKind(form.Memo2->readText()) != strong::CipherTextKind::StrongLetter);
    }

    // Reading a strong letter counts as much as making one; a key word it
    // refused does not.
    void keyWordThatOpenedAStrongLetterIsAskedAbout()
    {
        TForm1 form;
        makeStrongLetter(form);
        if (QTest::currentTestFailed())
            return;
        const std::string sent = form.Memo2->readText();

        // In a window of its own, which has remembered nothing.
        TForm1 reader;
        reader.show();
        QVERIFY(QTest::qWaitForWindowActive(&reader));
        reader.Memo1->writeText(sent);
        const QString mistyped = QStringLiteral("сова мост зеленый кефир");
        for (const QString &key : {mistyped, kStrongKey}) {
            reader.Edit1->writeText(codes(key));
            ModalDriver driver;
            ModalDriver::Box failure;
            driver.answerBox(failure);
            reader.N24->trigger();
            if (key == mistyped)
                QTRY_VERIFY_WITH_TIMEOUT(failure.seen, kDerivationTimeout);
            else
                QTRY_COMPARE_WITH_TIMEOUT(reader.Memo2->readText(), codes(kText), kDerivationTimeout);
        }
        reader.Memo1->writeText(codes(QStringLiteral("Ответ.")));
        for (const QString &key : {mistyped, kStrongKey}) {
            reader.Edit1->writeText(codes(key));
            ModalDriver driver;
            ModalDriver::Box box;
            driver.answerBox(box, QStringLiteral("Нет"));
            reader.N23->trigger();
            QTest::qWait(50);
            QCOMPARE(box.seen, key == kStrongKey);
        }
    }
};

QTEST_MAIN(SeparateKeyWordsTest)
#include "SeparateKeyWordsTest.moc"
