// Strong letters in the main window: «Надёжное письмо» and «Дешифровать»
// derive the key off the interface thread, the window answering meanwhile
// and running no second command; failures are told with Memo2 unchanged;
// the committed strong letter and strong file (opened with its zeros)
// decrypt to their known text.

#include "support/Bytes.h"
#include "support/FileBytes.h"
#include "support/ModalDriver.h"
#include "support/Typing.h"
#include "Unit1.h"

#include "application/ApplicationStartup.h"
#include "codepage/Windows1251.h"
#include "strong/CipherTextKind.h"
#include "strong/StrongLetter.h"

#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>
#include <random>

namespace {

// The committed fixtures' key word and text (tests/cli/fixtures).
const QString kFixtureKey = QStringLiteral("ключ надёжного письма");
const QString kFixtureText = QStringLiteral("Встречаемся в полдень у старой мельницы.\r\nКлюч — под камнем.\r\n");

QString fixturePath(const char *name)
{
    return QStringLiteral(STRONG_FIXTURES "/") + QLatin1String(name);
}

// Argon2id at the default cost takes about a second; a loaded machine more.
constexpr int kDerivationTimeout = 60000;

bool waitingCursor()
{
    const QCursor *cursor = QGuiApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
}

} // namespace

class StrongWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(application::prepareApplication(*qApp)); }

    // The window answers while the key is derived (a timer fires), every
    // command is held back meanwhile, and the letter it writes reads back
    // in the window, without the wrong-key warning even for random codes.
    void encryptsWithoutFreezingAndRunsNoSecondCommand()
    {
        std::mt19937 random(28);
        const std::string text = randomCodes(random, 3000);
        const std::string key = windows1251("Ёж в тумане 1975");
        TForm1 form;
        form.show();
        form.Memo1->writeText(text);
        form.Edit1->writeText(key);
        const std::string before = windows1251("прежний результат");
        form.Memo2->writeText(before);

        // How often a timer fired until the commands came back: a window
        // frozen while the key is derived lets it fire once at most.
        int ticks = 0;
        int ticksUntilDone = -1;
        QTimer timer;
        timer.setInterval(10);
        connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
        connect(form.N27, &QAction::enabledChanged, [&](bool enabled) {
            if (enabled && ticksUntilDone < 0)
                ticksUntilDone = ticks;
        });
        timer.start();
        ModalDriver driver;
        ModalDriver::Box box;
        driver.answerBox(box);
        form.N27->trigger();
        // Not done yet, and everything but the panes waits.
        QCOMPARE(form.Memo2->readText(), before);
        QVERIFY(waitingCursor());
        for (QAction *action : {form.N11, form.N12, form.N14, form.N21, form.N23, form.N24, form.N25, form.N26,
                                form.N27, form.N31})
            QVERIFY2(!action->isEnabled(), qPrintable(action->text()));
        for (QAction *action : {form.N23, form.N24, form.N25, form.N27})
            action->trigger();
        QCOMPARE(form.Memo2->readText(), before);
        QVERIFY(!form.close());
        QVERIFY(form.isVisible());

        QTRY_VERIFY_WITH_TIMEOUT(form.Memo2->readText() != before, kDerivationTimeout);
        QVERIFY2(ticksUntilDone >= 5, qPrintable(QStringLiteral("the timer fired %1 times").arg(ticksUntilDone)));
        QVERIFY(!waitingCursor());
        QVERIFY(form.N27->isEnabled() && form.N11->isEnabled() && form.N31->isEnabled());
        const std::string sent = form.Memo2->readText();
        QVERIFY(strong::cipherTextKind(sent) == strong::CipherTextKind::StrongLetter);
        QVERIFY(sent.find("\r\n") != std::string::npos);
        QVERIFY(sent.find('\n') == sent.find("\r\n") + 1);
        QCOMPARE(strong::readStrongLetter(sent, codepage::utf8FromWindows1251(key)), text);

        form.Memo1->writeText(sent);
        form.Memo2->writeText(before);
        form.N24->trigger();
        QCOMPARE(form.Memo2->readText(), before);
        QVERIFY(!form.N24->isEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(form.Memo2->readText(), text, kDerivationTimeout);
        QTest::qWait(100);
        QVERIFY2(!box.seen, qPrintable(box.text));
    }

    // A wrong key word or a changed content, found once the key is derived;
    // damage in transit and a bad header, told before any derivation. Each
    // leaves Memo2 as it was.
    void failuresAreToldAndMemo2Kept_data()
    {
        QTest::addColumn<std::string>("letterText");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("derived"); // the key was derived before the failure showed
        QTest::addColumn<QMessageBox::Icon>("icon");
        const std::string sent = fileBytes(fixturePath("strong-letter.txt"));
        const QString wrongKey = QStringLiteral("Ключевое слово не подходит к этому письму, или письмо изменено; "
                                                "чаще всего ключевое слово набрано не так: опечатка, «е» вместо «ё» "
                                                "или наоборот, другая раскладка клавиатуры, включённый Caps Lock.");
        QTest::newRow("another key word")
            << sent << QStringLiteral("ключ надёжного письмa") << wrongKey << true << QMessageBox::NoIcon;

        // A Base64 character changed: the letter's checksum tells it.
        std::string damaged = sent;
        const std::size_t body = damaged.find("\n0F544") + 1;
        damaged[body + 3] = damaged[body + 3] == 'A' ? 'B' : 'A';
        // Told as every damaged letter is, with the warning icon.
        QTest::newRow("damaged in transit")
            << damaged << kFixtureKey
            << QStringLiteral("Письмо повреждено в пути: текст письма не сходится с контрольной суммой: символ "
                              "изменён или строка потеряна.")
            << false << QMessageBox::Warning;

        std::string costly = sent;
        costly.replace(costly.find("m=65536"), 7, "m=2097152");
        QTest::newRow("cost above the ceiling")
            << costly << kFixtureKey
            << QStringLiteral("Надёжное письмо требует для ключа больше памяти или проходов, чем программа допускает "
                              "(m=1048576, t=10): такое письмо Кловерин не пишет, оно изменено или составлено, чтобы "
                              "занять компьютер; оно не читается.")
            << false << QMessageBox::NoIcon;
    }

    void failuresAreToldAndMemo2Kept()
    {
        QFETCH(std::string, letterText);
        QFETCH(QString, key);
        QFETCH(QString, message);
        QFETCH(bool, derived);
        QFETCH(QMessageBox::Icon, icon);
        TForm1 form;
        form.Memo1->writeText(letterText);
        form.Edit1->writeText(windows1251(key.toStdString()));
        const std::string before = windows1251("прежний результат");
        form.Memo2->writeText(before);
        ModalDriver driver;
        ModalDriver::Box box;
        driver.answerBox(box);
        form.N24->trigger();
        QCOMPARE(waitingCursor(), derived);
        QTRY_VERIFY_WITH_TIMEOUT(box.seen, kDerivationTimeout);
        QCOMPARE(box.text, message);
        QCOMPARE(box.icon, icon);
        QCOMPARE(form.Memo2->readText(), before);
        QVERIFY(form.N24->isEnabled());
    }

    // The committed strong letter pasted, and the committed strong file
    // opened as from the command line or a drop: shown as its strong letter
    // (never cut at its zeros), it decrypts to the known text.
    void committedFixturesDecrypt()
    {
        TForm1 form;
        form.Edit1->writeText(windows1251(kFixtureKey.toStdString()));
        form.Memo1->writeText(fileBytes(fixturePath("strong-letter.txt")));
        form.N24->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(form.Memo2->readText(), windows1251(kFixtureText.toStdString()), kDerivationTimeout);

        const std::string file = fileBytes(fixturePath("strong-file.klv"));
        QVERIFY(file.find('\0') != std::string::npos);
        form.Memo2->writeText({});
        ModalDriver driver;
        ModalDriver::Box box;
        driver.answerBox(box);
        form.openFiles({fixturePath("strong-file.klv")});
        QCOMPARE(form.Memo1->readText(), strong::letterOfStrongFile(file, letter::LineEnd::CrLf));
        form.N24->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(form.Memo2->readText(), windows1251(kFixtureText.toStdString()), kDerivationTimeout);
        QTest::qWait(50);
        QVERIFY2(!box.seen, qPrintable(box.text));
    }

    // A file that starts as a strong file but whose header cannot be read is
    // refused with the reason, Memo1 kept; and a drop while a key is derived
    // opens nothing.
    void strongFilesThatCannotBeShownAreRefused()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        std::string newer = fileBytes(fixturePath("strong-file.klv"));
        newer[8] = 3;
        const QString newerPath = dir.filePath(QStringLiteral("newer.klv"));
        QVERIFY(writeFile(newerPath, newer));
        TForm1 form;
        const std::string draft = windows1251("черновик");
        form.Memo1->writeText(draft);
        {
            ModalDriver driver;
            ModalDriver::Box box;
            driver.answerBox(box);
            form.openFiles({newerPath});
            QVERIFY(box.seen);
            QVERIFY2(box.text.contains(QStringLiteral("начинается как надёжный файл, но прочесть его нельзя: "
                                                      "надёжный файл записан в новой версии формата")),
                     qPrintable(box.text));
        }
        QCOMPARE(form.Memo1->readText(), draft);

        form.Edit1->writeText(windows1251(kFixtureKey.toStdString()));
        form.N27->trigger();
        QVERIFY(waitingCursor());
        {
            ModalDriver driver;
            ModalDriver::Box box;
            driver.answerBox(box);
            form.openFiles({fixturePath("strong-file.klv")});
            QVERIFY(box.seen);
            QVERIFY2(box.text.contains(QStringLiteral("Файл не открыт")), qPrintable(box.text));
        }
        QCOMPARE(form.Memo1->readText(), draft);
        QTRY_VERIFY_WITH_TIMEOUT(strong::cipherTextKind(form.Memo2->readText()) == strong::CipherTextKind::StrongLetter,
                                 kDerivationTimeout);
    }

    // A weak key word is questioned before anything is derived: «Нет»,
    // Enter's answer, leaves Memo2 as it was and the key field to mend;
    // «Да» makes the letter all the same. (A strong key word is asked
    // nothing: the first test sees no box.)
    void weakKeyWordIsQuestionedFirst()
    {
        const std::string before = windows1251("прежний результат");
        for (const QString &answer : {QStringLiteral("Нет"), QStringLiteral("Да")}) {
            TForm1 form;
            form.show();
            QVERIFY(QTest::qWaitForWindowActive(&form));
            form.Memo1->writeText(windows1251("Встречаемся в полдень."));
            form.Edit1->writeText(windows1251("пароль"));
            form.Memo2->writeText(before);
            ModalDriver driver;
            ModalDriver::Box box;
            driver.answerBox(box, answer);
            form.N27->trigger();
            QVERIFY(box.seen);
            // The time differs between the builds' zxcvbn; the advice does not.
            QVERIFY2(box.text.startsWith(QStringLiteral("Ключевое слово слабое: его можно подобрать примерно за ")),
                     qPrintable(box.text));
            QVERIFY2(box.text.endsWith(QStringLiteral(
                         ", и тогда письмо прочтёт любой.\n\nНадёжнее четыре-пять не связанных между собой слов, "
                         "например «сова мост зелёный кефир» (только придумайте свои). Передайте ключевое слово "
                         "получателю не с письмом, а иначе: при встрече или по телефону.\n\nВсё равно "
                         "зашифровать с этим словом?")),
                     qPrintable(box.text));
            // The figure and its unit stay on one line.
            QVERIFY2(QRegularExpression(QStringLiteral("за \\d+\u00A0[^ ,]+, ")).match(box.text).hasMatch(),
                     qPrintable(box.text));
            QCOMPARE(box.icon, QMessageBox::Question);
            QCOMPARE(box.defaultButton, QStringLiteral("Нет"));
            if (answer == QStringLiteral("Нет")) {
                QVERIFY(!waitingCursor());
                QVERIFY(form.N27->isEnabled());
                // The window's focus, which it takes back with its activation,
                // and the key word selected: the better one typed replaces it.
                QCOMPARE(form.focusWidget(), static_cast<QWidget *>(form.Edit1));
                QCOMPARE(form.Edit1->selectedText().size(), 6);
                typeText(form.Edit1, QStringLiteral("ёж"));
                QCOMPARE(form.Edit1->readText(), windows1251("ёж"));
                QCOMPARE(form.Memo2->readText(), before);
            } else {
                QTRY_VERIFY_WITH_TIMEOUT(
                    strong::cipherTextKind(form.Memo2->readText()) == strong::CipherTextKind::StrongLetter,
                    kDerivationTimeout);
                QCOMPARE(strong::readStrongLetter(form.Memo2->readText(), "пароль"), windows1251("Встречаемся в полдень."));
            }
        }
    }

    // «Подобрать ключ…» says that a strong letter's key word can only be
    // tried, and opens no dialog.
    void keyRecoveryRefusesAStrongLetter()
    {
        TForm1 form;
        form.Memo1->writeText(fileBytes(fixturePath("strong-letter.txt")));
        ModalDriver driver;
        ModalDriver::Box box;
        driver.answerBox(box);
        form.N26->trigger();
        QVERIFY(box.seen);
        QVERIFY2(box.text.startsWith(QStringLiteral("Это надёжное письмо: его ключевое слово нельзя подобрать")),
                 qPrintable(box.text));
        QCOMPARE(form.Memo2->readText(), std::string());
    }

    // A window that goes while its key is derived neither crashes nor
    // writes into the panes it had.
    void windowDestroyedWhileDerivingDoesNotCrash()
    {
        auto form = std::make_unique<TForm1>();
        form->Memo1->writeText(windows1251("текст"));
        form->Edit1->writeText(windows1251(kFixtureKey.toStdString()));
        form->N27->trigger();
        QVERIFY(waitingCursor());
        form.reset();
        QVERIFY(!waitingCursor());
        QTest::qWait(50);
    }
};

QTEST_MAIN(StrongWindowTest)
#include "StrongWindowTest.moc"
