// Strong letters in the main window: «Надёжное письмо» and «Дешифровать»
// derive the key off the interface thread, the window answering meanwhile
// and running no second command; a letter's costly key can be given up at
// once; failures are told with Memo2 unchanged;
// the committed strong letter and strong file (opened with its zeros)
// decrypt to their known text.

#include "support/BoxesWhile.h"
#include "support/Bytes.h"
#include "support/FileBytes.h"
#include "support/ModalDriver.h"
#include "support/Typing.h"
#include "Unit1.h"

#include "actions/KeyDerivation.h"
#include "application/ApplicationStartup.h"
#include "commands/RunCommand.h"
#include "codepage/Windows1251.h"
#include "strong/CipherTextKind.h"
#include "strong/Cost.h"
#include "strong/StrongLetter.h"

#include <QFile>
#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#ifdef Q_OS_LINUX
#include <fstream>

#include <pthread.h>
#include <sys/resource.h>
#endif

#include <memory>
#include <random>
#include <string>
#include <system_error>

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

// What the line under Memo2 says after a decryption.
const QString kFromStrongLetter = QStringLiteral("Надёжное письмо: подлинность проверена");
const QString kFromKeyWordCipher = QStringLiteral("Старый шифр: подлинность не проверена");

// A strong letter of `content` under the fixtures' key word, made at the
// least cost, as kloverin-cli makes one of a file's bytes.
std::string strongLetterOf(const std::string &content)
{
    return strong::writeStrongLetter(content, kFixtureKey.toStdString(), strong::kMinimumCost, letter::LineEnd::Lf);
}

// A window with a letter in Memo1, its key word (UTF-8) in the key field
// and an earlier result in Memo2, its next box answered and kept.
struct LetterInWindow {
    LetterInWindow(const std::string &letterText, const std::string &key)
    {
        form.Memo1->writeText(letterText);
        form.Edit1->writeText(windows1251(key));
        form.Memo2->writeText(before);
        driver.answerBox(box);
    }

    TForm1 form;
    const std::string before = windows1251("прежний результат");
    ModalDriver driver;
    ModalDriver::Box box;
};

#ifdef Q_OS_LINUX
// The process's address space in bytes, as Linux counts it against its limit.
std::size_t addressSpaceInUse()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmSize:", 0) == 0)
            return std::size_t(std::stoull(line.substr(7))) * 1024;
    }
    return 0;
}
#endif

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

    // A thread the system does not start, through the window as it
    // happens: the address space left too small for the thread's stack.
    // Told in Russian, and the wait cursor goes with the command. Linux's
    // limit (AddressSanitizer takes address space of its own), and first of
    // all: a thread that has ended leaves its stack to the next one, which
    // then needs no address space.
    void derivationUnderAnAddressSpaceLimitIsTold()
    {
#if !defined(Q_OS_LINUX) || defined(__SANITIZE_ADDRESS__)
        QSKIP("an address-space limit of Linux, without AddressSanitizer");
#else
        LetterInWindow window(fileBytes(fixturePath("strong-letter.txt")), kFixtureKey.toStdString());
        TForm1 &form = window.form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        pthread_attr_t defaults;
        std::size_t stack = 0;
        QCOMPARE(pthread_getattr_default_np(&defaults), 0);
        pthread_attr_getstacksize(&defaults, &stack);
        pthread_attr_destroy(&defaults);
        rlimit unchanged{};
        QCOMPARE(getrlimit(RLIMIT_AS, &unchanged), 0);
        // Room for the box, not for a thread's stack.
        const rlimit tight{rlim_t(addressSpaceInUse() + stack / 2), unchanged.rlim_max};
        QCOMPARE(setrlimit(RLIMIT_AS, &tight), 0);
        form.N24->trigger();
        QCOMPARE(setrlimit(RLIMIT_AS, &unchanged), 0);

        QVERIFY(window.box.seen);
        QCOMPARE(window.box.text, QStringLiteral("Ключ надёжного письма не вычислен: система не дала программе "
                                                 "запустить для этого поток (ей не хватает памяти или других "
                                                 "ресурсов). Закройте другие программы и попробуйте снова."));
        QVERIFY(!QGuiApplication::overrideCursor());
        QVERIFY(form.N24->isEnabled());
        QCOMPARE(form.Memo2->readText(), window.before);
#endif
    }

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
        // The program's own cost is waited for without a question.
        QVERIFY(!form.findChild<QProgressDialog *>());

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
                              "(m=524288, t=4): такое письмо Кловерин не пишет, оно изменено или составлено, чтобы "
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
        LetterInWindow window(letterText, key.toStdString());
        TForm1 &form = window.form;
        const ModalDriver::Box &box = window.box;
        form.N24->trigger();
        QCOMPARE(waitingCursor(), derived);
        QTRY_VERIFY_WITH_TIMEOUT(box.seen, kDerivationTimeout);
        QCOMPARE(box.text, message);
        QCOMPARE(box.icon, icon);
        QCOMPARE(form.Memo2->readText(), window.before);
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

    // What a strong letter holds is told by its bytes: Windows-1251 (the
    // window's), UTF-8 (kloverin-cli's of a file saved in UTF-8: shown as its
    // letters, a character Windows-1251 lacks replaced and told), and the
    // line under Memo2 says the text's authenticity was checked.
    void strongContentArrivesAsWritten_data()
    {
        QTest::addColumn<std::string>("content");
        QTest::addColumn<std::string>("shown");
        QTest::addColumn<QStringList>("boxes");
        QTest::newRow("Windows-1251") << windows1251("Аня, привет!") << windows1251("Аня, привет!") << QStringList();
        QTest::newRow("UTF-8") << std::string("Аня, привет!") << windows1251("Аня, привет!") << QStringList();
        QTest::newRow("UTF-8 with a byte-order mark")
            << std::string("\xEF\xBB\xBFАня, привет!") << windows1251("Аня, привет!") << QStringList();
        QTest::newRow("UTF-8 beyond Windows-1251")
            << std::string("Zoë: 日本") << std::string("Zo?: ??")
            << QStringList{QStringLiteral("3 символа, которых нет в кодировке Windows-1251, заменены знаком «?».")};
    }

    void strongContentArrivesAsWritten()
    {
        QFETCH(std::string, content);
        QFETCH(std::string, shown);
        QFETCH(QStringList, boxes);
        TForm1 form;
        form.Edit1->writeText(windows1251(kFixtureKey.toStdString()));
        form.Memo1->writeText(strongLetterOf(content));
        const Shown run = boxesWhile(
            form,
            [&form, &shown] {
                form.N24->trigger();
                QTRY_COMPARE_WITH_TIMEOUT(form.Memo2->readText(), shown, kDerivationTimeout);
            },
            int(boxes.size()));
        QStringList texts;
        for (const ModalDriver::Box &box : run.boxes)
            texts << box.text;
        QCOMPARE(texts, boxes);
        QCOMPARE(form.Label4->text(), kFromStrongLetter);
        // Said of that text only: a change to it takes the line away.
        form.Memo2->writeText(windows1251("другой текст"));
        QCOMPARE(form.Label4->text(), QString());
    }

    // A strong letter changed to look like a key-word letter (version 1,
    // its header lines dropped; the checksum still holds) decrypts with the
    // key-word cipher into garbage: the line under Memo2 says so, where a
    // real strong letter's says its authenticity was checked.
    void lineUnderMemo2TellsWhatWasDecrypted()
    {
        std::string downgraded = fileBytes(fixturePath("strong-letter.txt"));
        downgraded.replace(downgraded.find("Version: 2"), 10, "Version: 1");
        for (const char *name : {"Method: ", "Cost: ", "Salt: "}) {
            const std::size_t line = downgraded.find(name);
            downgraded.erase(line, downgraded.find('\n', line) + 1 - line);
        }
        TForm1 form;
        QCOMPARE(form.Label4->text(), QString());
        form.Edit1->writeText(windows1251(kFixtureKey.toStdString()));
        form.Memo1->writeText(downgraded);
        const Shown run = boxesWhile(form, [&form] { form.N24->trigger(); }, 1);
        QCOMPARE(run.boxes.size(), 1);
        QVERIFY2(run.boxes.first().text.startsWith(QStringLiteral("Результат не похож на текст")),
                 qPrintable(run.boxes.first().text));
        QVERIFY(!form.Memo2->readText().empty());
        QCOMPARE(form.Label4->text(), kFromKeyWordCipher);

        form.Memo1->writeText(fileBytes(fixturePath("strong-letter.txt")));
        form.N24->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(form.Memo2->readText(), windows1251(kFixtureText.toStdString()), kDerivationTimeout);
        QCOMPARE(form.Label4->text(), kFromStrongLetter);
        // Another command's result is no decryption. (Another key word: the
        // strong letter's own would be asked about first.)
        form.Edit1->writeText(windows1251("другое ключевое слово"));
        form.N23->trigger();
        QCOMPARE(form.Label4->text(), QString());
    }

    // Content that is no text (a code 0: a photo, an archive) is never cut
    // into Memo2: the user is told what it is and saves it byte for byte.
    void contentThatIsNoTextIsOfferedToBeSaved()
    {
        std::mt19937 random(105);
        std::string bytes = randomCodes(random, 70000);
        bytes[0] = bytes[105] = bytes.back() = '\0';
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString saved = dir.filePath(QStringLiteral("фото из письма.jpg"));
        TForm1 form;
        form.Edit1->writeText(windows1251(kFixtureKey.toStdString()));
        form.Memo1->writeText(strongLetterOf(bytes));
        const std::string before = windows1251("прежний результат");
        form.Memo2->writeText(before);
        ModalDriver driver;
        ModalDriver::Box box;
        driver.answerBox(box, QStringLiteral("Да"));
        driver.answerFileDialog(saved);
        form.N24->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(saved), kDerivationTimeout);
        QCOMPARE(box.text, QStringLiteral("В письме не текст, а файл (70000 байт): окно показывает только текст. "
                                          "Сохранить файл из письма на диск, байт в байт?"));
        QCOMPARE(fileBytes(saved), bytes);
        QCOMPARE(form.Memo2->readText(), before);
        QCOMPARE(form.Label4->text(), QString());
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
            QCOMPARE(box.text, QStringLiteral("Файл не открыт: окно вычисляет ключ надёжного письма из ключевого "
                                              "слова, и пока оно его не вычислит, команды ждут. Перетащите файл "
                                              "снова, когда курсор станет обычным."));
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

    // A letter that states a cost above the program's own: its wait offers
    // «Отмена», and «Отмена» or closing the window stops it at once: the
    // commands and the cursor come back, and the key derived meanwhile on
    // its thread is dropped, Memo2 untouched.
    void costlyDerivationStopsAtOnce_data()
    {
        QTest::addColumn<bool>("byClosing");
        QTest::newRow("Отмена") << false;
        QTest::newRow("window closed") << true;
    }

    void costlyDerivationStopsAtOnce()
    {
        QFETCH(bool, byClosing);
        const strong::Cost costly{strong::kDefaultCost.memoryKiB, strong::kDefaultCost.passes + 1};
        const std::string key = "ключ подороже";
        QElapsedTimer clock;
        clock.start();
        const std::string sent = strong::writeStrongLetter(windows1251("текст"), key, costly, letter::LineEnd::CrLf);
        // As long as the window's derivation takes, here and now.
        const qint64 derivation = clock.elapsed();
        LetterInWindow window(sent, key);
        TForm1 &form = window.form;
        form.show();

        form.N24->trigger();
        QVERIFY(!form.N24->isEnabled());
        const QPointer<QProgressDialog> wait = form.findChild<QProgressDialog *>();
        QVERIFY(wait && wait->isVisible());
        QCOMPARE(wait->windowTitle(), QStringLiteral("Кловерин"));
        QCOMPARE(wait->labelText(),
                 QStringLiteral("Вычисляется ключ надёжного письма. Письмо требует для него больше, чем письма "
                                "Кловерина: %1 МиБ памяти и %2 прохода, и это может занять несколько секунд. Если вы "
                                "не ждали такого письма, нажмите «Отмена».")
                     .arg(costly.memoryKiB / 1024)
                     .arg(costly.passes));
        auto *cancel = wait->findChild<QPushButton *>();
        QVERIFY(cancel);
        QCOMPARE(cancel->text(), QStringLiteral("Отмена"));
        if (byClosing)
            QVERIFY(form.close());
        else
            cancel->click();

        // At once, before the event loop turns.
        QVERIFY(!QGuiApplication::overrideCursor());
        QVERIFY(form.N24->isEnabled() && form.N11->isEnabled() && form.N27->isEnabled());
        QVERIFY(!wait || !wait->isVisible());
        QCOMPARE(form.isVisible(), !byClosing);
        // Long enough for the thread to have ended and offered its key.
        QTest::qWait(int(3 * derivation) + 500);
        QCOMPARE(form.Memo2->readText(), window.before);
        QVERIFY2(!window.box.seen, qPrintable(window.box.text));
    }

    // The same wherever the system starts no thread, on any system.
    void derivationWithoutAThreadIsTold()
    {
        TForm1 form;
        KeyDerivation derivation(&form, [](std::function<void()>) -> std::thread {
            throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        });
        ModalDriver driver;
        ModalDriver::Box box;
        driver.answerBox(box);
        bool used = false;
        commands::runCommand(&form, [&] {
            derivation.start(strong::SecretText(windows1251("ключ")), strong::newHeader(strong::kDefaultCost),
                             [&used](std::shared_ptr<const strong::DerivedKey>) { used = true; });
        });
        QVERIFY(box.seen);
        QCOMPARE(box.text, QStringLiteral("Ключ надёжного письма не вычислен: система не дала программе запустить "
                                          "для этого поток (ей не хватает памяти или других ресурсов). Закройте "
                                          "другие программы и попробуйте снова."));
        QCOMPARE(box.icon, QMessageBox::Critical);
        QVERIFY(!QGuiApplication::overrideCursor());
        QVERIFY(!derivation.busy());
        QTest::qWait(50);
        QVERIFY(!used);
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
