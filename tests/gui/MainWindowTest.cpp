// The main window driven through its menu, button and dialogs.

#include "support/Bytes.h"
#include "support/FontFaceChange.h"
#include "support/ModalDriver.h"
#include "Unit1.h"

#include "application/ApplicationStartup.h"
#include "cipher/KeyWordCipher.h"
#include "codepage/Windows1251.h"
#include "letter/Letter.h"
#include "strong/StrongLetter.h"
#include "support/CipherReference.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QDir>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QLabel>
#include <QMenuBar>
#include <QTest>
#include <QToolTip>

#include <Qsci/qscicommandset.h>

// Drives the real main window the way a user would: by menu actions, key presses, mouse clicks and
// answers to its dialogs. Tests build a fresh TForm1 on the stack, so panes and fonts do not carry
// over, while the translations set up at the start and the system clipboard are shared. A modal
// dialog holds up the call that opened it, so its answer is queued on a ModalDriver before the
// command is triggered. Slots ending in _data supply the rows that the slot of the same name
// fetches. Expected bytes come from the cipher and letter functions or from literal codes.
class MainWindowTest : public QObject {
    Q_OBJECT

private:
    // Runs a command and answers the one message box it is expected to show.
    static ModalDriver::Box commandWithBox(QAction *command)
    {
        ModalDriver driver;
        ModalDriver::Box box;
        // The answer has to be queued first: the box runs its own event loop, and trigger() does
        // not return until the box is closed.
        driver.answerBox(box);
        command->trigger();
        // Callers should check seen before the other fields, because trigger() returns just as
        // quietly when no box came up.
        return box;
    }

private slots:
    // Qt Test finds this slot by name and runs it once before the tests. If its check fails, none
    // of them run.
    void initTestCase()
    {
        // As the program starts: its title, and Qt's own texts in Russian.
        QVERIFY(application::prepareApplication(*qApp));
    }

    void standardDialogsSpeakRussian()
    {
        // translate() hands back the source text when no translator knows it, so a catalogue that
        // was not loaded shows up here as the English "&Copy".
        QCOMPARE(QCoreApplication::translate("QLineEdit", "&Copy"), QStringLiteral("&Копировать"));
        QCOMPARE(QCoreApplication::translate("QFileDialog", "&Open"), QStringLiteral("&Открыть"));
    }

    void startState()
    {
        // The form is never shown, so the values checked below are those it has straight after
        // construction.
        TForm1 form;
        QCOMPARE(form.objectName(), QStringLiteral("Form1"));
        QCOMPARE(form.windowTitle(), QStringLiteral("Кловерин"));
        QCOMPARE(form.Memo1->readText(), std::string());
        QCOMPARE(form.Memo2->readText(), std::string());
        QCOMPARE(form.Edit1->readText(), std::string());
        // The key word is a password: the field starts masked.
        QVERIFY(form.Edit1->isMasked());
        QCOMPARE(form.Button1->text(), QStringLiteral("Показать"));
        QCOMPARE(form.Label1->text(), QStringLiteral("Оригинальный текст"));
        QCOMPARE(form.Label2->text(), QStringLiteral("Зашифрованный текст"));
        QCOMPARE(form.Label3->text(), QStringLiteral("Ключевое слово"));
        // Until a decryption says what Memo2's text came from.
        QCOMPARE(form.Label4->text(), QString());
    }

    // The rectangles are x, y, width and height within the parent widget. Memo1 takes 8 + 305 =
    // 313 across, which leaves 7 pixels before Memo2 at 320; Memo2 ends at 320 + 305 = 625, inside
    // the client width of 632 that clientAreaIsFixedAndNotMaximisable() checks. Moving one control
    // means checking its neighbours' rows too.
    void layoutMatchesTheDesign_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("Label1") << "Label1" << QRect(8, 8, 144, 16);
        QTest::newRow("Label2") << "Label2" << QRect(320, 8, 152, 16);
        QTest::newRow("Label3") << "Label3" << QRect(8, 240, 112, 16);
        QTest::newRow("Label4") << "Label4" << QRect(320, 240, 305, 16);
        QTest::newRow("Memo1") << "Memo1" << QRect(8, 32, 305, 201);
        QTest::newRow("Memo2") << "Memo2" << QRect(320, 32, 305, 201);
        QTest::newRow("Edit1") << "Edit1" << QRect(8, 264, 185, 24);
        QTest::newRow("Button1") << "Button1" << QRect(208, 264, 75, 25);
    }

    void layoutMatchesTheDesign()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        TForm1 form;
        form.show();
        // The lookup goes by object name, not by the member's name in TForm1. A control without
        // its object name gives null, and the QVERIFY below ends the test before the pointer is
        // used.
        auto *control = form.centralWidget()->findChild<QWidget *>(name);
        QVERIFY(control);
        QCOMPARE(control->geometry(), geometry);
        QCOMPARE(control->font().family(), QStringLiteral("Courier New"));
        // pixelSize() is -1 for a font set in points, so this also demands a size given in pixels,
        // which does not change with the screen's resolution.
        QCOMPARE(control->font().pixelSize(), 13);
        QVERIFY(!control->font().bold());
    }

    void clientAreaIsFixedAndNotMaximisable()
    {
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.centralWidget()->size(), QSize(632, 306));
        // Equal minimum and maximum sizes are what fix the window: the resize() below asks for 100
        // by 80 pixels more and is held to the same size.
        QCOMPARE(form.minimumSize(), form.maximumSize());
        const QSize before = form.size();
        form.resize(before + QSize(100, 80));
        // Lets any resize events still waiting be handled, so that a late change of size would be
        // seen by the comparison.
        QCoreApplication::processEvents();
        QCOMPARE(form.size(), before);
        QVERIFY(!(form.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(form.windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(form.windowFlags() & Qt::WindowCloseButtonHint);
    }

    void tabMovesThroughTheControlsInOrder()
    {
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.Memo1->setFocus();
        // The walk starts from Memo1, and Memo1 is also the last entry, so the fourth Tab proves
        // that the order closes into a ring.
        const QList<QWidget *> order = {form.Memo2, form.Edit1, form.Button1, form.Memo1};
        for (QWidget *next : order) {
            // The key goes to whichever control has the focus now, so each step sets out from
            // where the one before it ended.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
        // Qt reports Shift+Tab as the separate key Backtab. From Memo1 it steps back over the
        // ring's joint to Button1.
        QTest::keyClick(form.Memo1, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(form.Button1));
        // Tab is not typed into a pane; Ctrl+Tab types it.
        QCOMPARE(form.Memo1->readText(), std::string());
        form.Memo1->setFocus();
        QTest::keyClick(form.Memo1, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(form.Memo1->readText(), std::string("\t"));
    }

    void menuHasEveryItemWithItsAccessKeyAndShortcut()
    {
        TForm1 form;
        const QList<QKeySequence> none;
        const QList<QPair<QAction *, QString>> items = {
            {form.N1->menuAction(), "&Файл"}, {form.N11, "&Открыть"}, {form.N12, "&Сохранить"},
            {form.N14, "&Выход"}, {form.N2->menuAction(), "&Правка"}, {form.N21, "Ш&рифт текста"},
            {form.N23, "&Шифровать"}, {form.N24, "&Дешифровать"}, {form.N27, "&Надёжное письмо"},
            {form.N25, "&Письмо простым шифром"}, {form.N26, "Подобрать &ключ…"},
            {form.N3->menuAction(), "&Справка"},
            {form.N31, "&О программе"},
        };
        // Only actions with a shortcut are listed. The loop below falls back to an empty list for
        // the others, so giving an action a new shortcut means adding it here as well. Open and
        // Save take their lists from the platform, which may bind more than one key to them.
        const QMap<QAction *, QList<QKeySequence>> shortcuts = {
            {form.N11, QKeySequence::keyBindings(QKeySequence::Open)},
            {form.N12, QKeySequence::keyBindings(QKeySequence::Save)},
            {form.N23, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E)}},
            {form.N24, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D)}},
            {form.N25, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M)}},
            {form.N27, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N)}},
            {form.N26, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K)}},
        };
        for (const auto &[action, caption] : items) {
            QCOMPARE(action->text(), caption);
            QCOMPARE(action->shortcuts(), shortcuts.value(action, none));
        }
        // The platform's list was compared with itself above, so the main key of Open and Save is
        // pinned here by name: shortcut() gives the first of an action's shortcuts.
        QCOMPARE(form.N11->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
        QCOMPARE(form.N12->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
        // The panes' editing component takes none of them for itself.
        for (const QList<QKeySequence> &keys : shortcuts) {
            // boundTo() takes the key and its modifiers packed into one integer, which
            // toCombined() makes. The first chord is enough, as these shortcuts have only one.
            for (const QKeySequence &key : keys)
                QVERIFY2(!form.Memo1->standardCommands()->boundTo(key[0].toCombined()), qPrintable(key.toString()));
        }
        QCOMPARE(form.MainMenu1->actions(),
                 (QList<QAction *>{form.N1->menuAction(), form.N2->menuAction(), form.N3->menuAction()}));
        const QList<QAction *> file = form.N1->actions();
        // The count includes the separator: open, save, N13 and exit. It is checked before the
        // list is indexed, so a shorter menu fails here instead of reading past the end.
        QCOMPARE(file.size(), 4);
        QVERIFY(file[2]->isSeparator());
        QCOMPARE(file[2]->objectName(), QStringLiteral("N13"));
        QCOMPARE(file[3], form.N14);
        const QList<QAction *> edit = form.N2->actions();
        // Seven entries: the font command, the separator N22 and five cipher commands. A command
        // added to this menu changes the count and the positions below.
        QCOMPARE(edit.size(), 7);
        QVERIFY(edit[1]->isSeparator());
        QCOMPARE(edit[1]->objectName(), QStringLiteral("N22"));
        QCOMPARE(edit[2], form.N23);
        QCOMPARE(edit[3], form.N24);
        // The strong letter before the key-word one: a newcomer reading
        // down for a letter stops at the first.
        QCOMPARE(edit[4], form.N27);
        QCOMPARE(edit[5], form.N25);
        QCOMPARE(edit[6], form.N26);
    }

    // Each command added to the original two says what it is when
    // highlighted from the keyboard, where a menu shows no tooltip of its
    // own; the original two say nothing.
    void addedCommandsShowTheirHintWhenHighlighted()
    {
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // popup() returns at once, where exec() would wait for a choice, so the test can go on
        // sending keys to the open menu.
        form.N2->popup(form.mapToGlobal(QPoint(0, 0)));
        QVERIFY(QTest::qWaitForWindowExposed(form.N2));
        // Down, from the top: the font command, then the cipher commands.
        const QList<QPair<QAction *, QString>> hints = {
            {form.N21, QString()},
            {form.N23, QString()},
            {form.N24, QString()},
            {form.N27, "Без ключевого слова письмо не прочесть и не изменить незаметно"},
            {form.N25, "Бережёт только от беглого взгляда: ключевое слово находится по тексту"},
            {form.N26, "Найти забытое ключевое слово простого шифра по тексту слева"},
        };
        for (const auto &[action, hint] : hints) {
            // Nothing is highlighted at first, so the first Down lands on N21. Down passes over
            // the separator, which is why six presses reach six commands in a menu of seven
            // entries.
            QTest::keyClick(form.N2, Qt::Key_Down);
            QCOMPARE(form.N2->activeAction(), action);
            // The tooltip comes and goes with a delay, so the comparison is retried until it holds
            // or times out. A hidden tooltip counts as an empty hint, whatever text it last had.
            QTRY_COMPARE(QToolTip::isVisible() ? QToolTip::text() : QString(), hint);
        }
        form.N2->hide();
        QTRY_VERIFY(!QToolTip::isVisible());
    }

    // Each shortcut works wherever the focus is, the panes included, and
    // types nothing into the control.
    void shortcutsWorkFromEveryControl_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QKeySequence>("key");
        // This column has two uses: the four Latin words choose how the result in Memo2 is
        // checked, and the Russian ones are the title of the dialog that must open.
        QTest::addColumn<QString>("command");
        const QList<QPair<const char *, QKeySequence>> commands = {
            {"encrypt", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E)},
            {"decrypt", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D)},
            {"letter", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M)},
            {"strong", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N)},
            {"Открыть", QKeySequence(Qt::CTRL | Qt::Key_O)},
            {"Сохранить", QKeySequence(Qt::CTRL | Qt::Key_S)},
            {"Подбор ключа", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K)},
        };
        // Four controls by seven commands make 28 rows, named like "encrypt in Memo1".
        for (const char *control : {"Memo1", "Memo2", "Edit1", "Button1"}) {
            for (const auto &[command, key] : commands)
                QTest::addRow("%s in %s", command, control) << control << key << QString::fromUtf8(command);
        }
    }

    void shortcutsWorkFromEveryControl()
    {
        QFETCH(QString, focus);
        QFETCH(QKeySequence, key);
        QFETCH(QString, command);
        TForm1 form;
        form.show();
        // The window must be active, not just visible: shortcuts of a window that is not active do
        // not fire, and focusWidget() would not name its control.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        const std::string letter = windows1251("письмо");
        // A strong letter's key word strong enough to be asked nothing.
        const std::string word =
            windows1251(command == QLatin1String("strong") ? "ключ надёжного письма" : "ключ");
        const std::string result = windows1251("результат");
        form.Memo1->writeText(letter);
        form.Edit1->writeText(word);
        // Memo2 starts with a known text, so a command that writes there can be told from one that
        // leaves it alone.
        form.Memo2->writeText(result);
        auto *control = form.findChild<QWidget *>(focus);
        control->setFocus();
        QCOMPARE(QApplication::focusWidget(), control);

        ModalDriver driver;
        QString dialogTitle;
        // Closes whatever modal dialog the command opens and keeps its title for the last branch.
        // If a cipher command opens none, the step just stays queued.
        driver.then([&dialogTitle](QWidget *modal) {
            dialogTitle = modal->windowTitle();
            qobject_cast<QDialog *>(modal)->reject();
        });
        // The key is sent to the focused control and not to the action, so a control that took the
        // chord for itself would make the row fail.
        QTest::keyClick(control, Qt::Key(key[0].key()), key[0].keyboardModifiers());
        if (command == QLatin1String("encrypt")) {
            QCOMPARE(form.Memo2->readText(), testsupport::encrypt(letter, word));
        } else if (command == QLatin1String("decrypt")) {
            QCOMPARE(form.Memo2->readText(), testsupport::decrypt(letter, word));
        } else if (command == QLatin1String("letter")) {
            QCOMPARE(form.Memo2->readText(),
                     letter::writeLetter(testsupport::encrypt(letter, word), letter::LineEnd::CrLf));
        } else if (command == QLatin1String("strong")) {
            // The key is derived off the interface thread: the letter comes later.
            QTRY_VERIFY_WITH_TIMEOUT(form.Memo2->readText() != result, 60000);
            // The letter is checked by reading it back, not against fixed bytes.
            // readStrongLetter() is given the key word in UTF-8, while the field holds it in
            // Windows-1251, hence the conversion.
            QCOMPARE(strong::readStrongLetter(form.Memo2->readText(), codepage::utf8FromWindows1251(word)), letter);
        } else {
            // For the dialog commands the title proves which one ran, and the untouched Memo2
            // proves that a cancelled dialog changes nothing.
            QCOMPARE(dialogTitle, command);
            QCOMPARE(form.Memo2->readText(), result);
        }
        // Both inputs must be as they were, in every row: a chord that was also typed into the
        // control would show here.
        QCOMPARE(form.Memo1->readText(), letter);
        QCOMPARE(form.Edit1->readText(), word);
    }

    void enterInTheKeyFieldDoesNothing()
    {
        TForm1 form;
        form.show();
        form.Memo1->writeText(windows1251("письмо"));
        form.Edit1->writeText(windows1251("ключ"));
        form.Edit1->setFocus();
        ModalDriver driver;
        // This step is meant to stay unused. It is there so that a box opened by Enter would be
        // closed instead of holding up the test.
        driver.then([](QWidget *modal) { modal->close(); });
        QTest::keyClick(form.Edit1, Qt::Key_Return);
        QTest::keyClick(form.Edit1, Qt::Key_Enter);
        // Gives the event loop time to open a dialog and run the step above; the count of 1 below
        // then means that no dialog came.
        QTest::qWait(50);
        QCOMPARE(driver.pending(), std::size_t(1));
        QCOMPARE(form.Memo2->readText(), std::string());
        QCOMPARE(form.Edit1->readText(), windows1251("ключ"));
    }

    void missingInputMessagesInOrder_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("message");
        // Three rows for each of four commands. With both fields empty the message is the one
        // about the text, so the text is checked before the key word, and only a text without a
        // key word asks for the key word.
        for (const char *command : {"N23", "N24", "N25", "N27"}) {
            QTest::addRow("%s: both empty", command) << command << "" << "" << "Введите текст для шифрования!";
            QTest::addRow("%s: no text", command) << command << "" << "ключ" << "Введите текст для шифрования!";
            QTest::addRow("%s: no key", command) << command << "письмо" << "" << "Введите ключевое слово!";
        }
    }

    void missingInputMessagesInOrder()
    {
        QFETCH(QString, command);
        QFETCH(QString, text);
        QFETCH(QString, key);
        QFETCH(QString, message);
        TForm1 form;
        form.Memo1->writeText(windows1251(text.toStdString()));
        form.Edit1->writeText(windows1251(key.toStdString()));
        // An earlier result is put in place so that a refused command which cleared or overwrote
        // Memo2 would be caught below.
        form.Memo2->writeText(windows1251("прежний результат"));

        const ModalDriver::Box box = commandWithBox(form.findChild<QAction *>(command));

        QVERIFY(box.seen);
        QCOMPARE(box.text, message);
        QCOMPARE(box.title, QStringLiteral("Кловерин"));
        QCOMPARE(box.buttons, QStringList{QStringLiteral("OK")});
        QCOMPARE(form.Memo2->readText(), windows1251("прежний результат"));
    }

    void encryptAndDecryptThroughTheMenu_data()
    {
        QTest::addColumn<std::string>("text");
        QTest::addColumn<std::string>("key");
        // In these rows each code is the sum of the text's code and the key's, less 255 when it
        // goes over 255: 250 + 10 = 260 gives 5, and 255 + 255 = 510 gives 255 again. The key
        // starts over when it runs out, so the third "я" meets the key's "я" once more.
        QTest::addColumn<std::string>("encrypted");
        // The per-code rules are the cipher's tests' (tests/core); here the
        // window gives the core's bytes for the text in its panes and key field.
        QTest::newRow("one-character key shifts every code")
            << codes({'a', 'b', 250}) << codes({10}) << codes({'a' + 10, 'b' + 10, 5});
        // 1 + 3 = 4 and 2 + 4 = 6; the key codes 5 and 6 find no text and go unused.
        QTest::newRow("key longer than text is cut") << codes({1, 2}) << codes({3, 4, 5, 6}) << codes({4, 6});
        // CR and LF take key positions, and the key runs on across the break.
        QTest::newRow("CR LF uses key positions")
            << codes({'A', 13, 10, 'B'}) << codes({1, 2, 3}) << codes({'B', 15, 13, 'C'});
        // "я", code 255, in the text, the key field and the result.
        QTest::newRow("я") << windows1251("яяя") << windows1251("я") + "k" << codes({255, 'k', 255});
    }

    void encryptAndDecryptThroughTheMenu()
    {
        QFETCH(std::string, text);
        QFETCH(std::string, key);
        QFETCH(std::string, encrypted);
        TForm1 form;
        form.Memo1->writeText(text);
        form.Edit1->writeText(key);
        form.N23->trigger();
        QCOMPARE(form.Memo2->readText(), encrypted);

        // Both commands read Memo1 and write Memo2, so the result has to be carried back to the
        // source pane before it can be decrypted. The key word stays in Edit1.
        form.Memo1->writeText(form.Memo2->readText());
        form.N24->trigger();
        QCOMPARE(form.Memo2->readText(), text);
    }

    void letterRoundTripsWithEveryKey()
    {
        // A real letter, full of "я", under a key that spans CR LF breaks.
        TForm1 form;
        // The key has 8 codes. Counting from 0, the first CR is at position 12 and meets the key's
        // code 12 mod 8 = 4, "е"; the LF after it meets code 5, "т".
        const std::string letter = windows1251("Моя дорогая,\r\nя пишу тебе из Ярославля.\r\nТвоя Я.");
        form.Memo1->writeText(letter);
        form.Edit1->writeText(windows1251("секрет я"));
        form.N23->trigger();
        const std::string encrypted = form.Memo2->readText();
        // One code comes out for each code that goes in. A pane that dropped or rewrote a line
        // break would change the length.
        QCOMPARE(encrypted.size(), letter.size());
        QVERIFY(encrypted != letter);
        form.Memo1->writeText(encrypted);
        form.N24->trigger();
        QCOMPARE(form.Memo2->readText(), letter);
    }

    // The result is shown, then the warning: the user sees what it is about.
    void decryptWarnsOfAResultThatIsNotText_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<std::string>("source");
        QTest::addColumn<std::string>("key");
        QTest::addColumn<bool>("warned");
        const std::string letter = windows1251("Дорогая Марина!\r\nПишу тебе из деревни, куда мы приехали в субботу утром.");
        const std::string key = windows1251("ключ");
        const std::string encrypted = testsupport::encrypt(letter, key);
        // The same cipher bytes in letter form: decryption must take both forms and judge them
        // alike.
        const std::string inLetterForm = letter::writeLetter(encrypted, letter::LineEnd::CrLf);
        QTest::newRow("right key word") << "N24" << encrypted << key << false;
        QTest::newRow("another word") << "N24" << encrypted << windows1251("замок") << true;
        // The shorter key agrees with "ключ" at positions 0 to 2, starts over at position 3 and
        // does not match again until position 12, so most of the result is garbled.
        QTest::newRow("a letter missing") << "N24" << encrypted << windows1251("клю") << true;
        QTest::newRow("a letter added") << "N24" << encrypted << windows1251("ключи") << true;
        QTest::newRow("letter form, right key word") << "N24" << inLetterForm << key << false;
        QTest::newRow("letter form, another word") << "N24" << inLetterForm << windows1251("замок") << true;
        QTest::newRow("never encrypted") << "N24" << letter << key << true;
        QTest::newRow("encrypting is never warned of") << "N23" << letter << key << false;
    }

    void decryptWarnsOfAResultThatIsNotText()
    {
        QFETCH(QString, command);
        QFETCH(std::string, source);
        QFETCH(std::string, key);
        QFETCH(bool, warned);
        TForm1 form;
        form.Memo1->writeText(source);
        form.Edit1->writeText(key);
        ModalDriver driver;
        ModalDriver::Box box;
        std::string shownWithTheBox;
        // This runs while the box is still open. Reading Memo2 here, and not after trigger(), is
        // what proves that the result was shown first.
        driver.answerBox([&](const ModalDriver::Box &seen) {
            box = seen;
            shownWithTheBox = form.Memo2->readText();
        });

        form.findChild<QAction *>(command)->trigger();

        const cipher::Direction direction =
            command == QLatin1String("N24") ? cipher::Direction::Decrypt : cipher::Direction::Encrypt;
        // A source in letter form is unwrapped to its cipher bytes before the expected result is
        // worked out; any other source is used as it stands.
        const std::string cipherText = source.starts_with("-----BEGIN") ? letter::cipherBytesOf(source) : source;
        const std::string result = cipher::transform(direction, cipherText, key);
        QCOMPARE(form.Memo2->readText(), result);
        QCOMPARE(box.seen, warned);
        if (warned) {
            QCOMPARE(box.text, QStringLiteral("Результат не похож на текст: возможно, ключевое слово неверное или "
                                              "текст не был зашифрован."));
            QCOMPARE(box.title, QStringLiteral("Кловерин"));
            QCOMPARE(shownWithTheBox, result);
        }
    }

    void encryptTwiceReplacesTheResult()
    {
        TForm1 form;
        form.Memo1->writeText(windows1251("текст"));
        form.Edit1->writeText(windows1251("ключ"));
        form.N23->trigger();
        const std::string once = form.Memo2->readText();
        // Memo1 still holds the plain text, so the second run must give the same bytes. A result
        // that was appended, or encrypted once more, would differ.
        form.N23->trigger();
        QCOMPARE(form.Memo2->readText(), once);
        QCOMPARE(once, testsupport::encrypt(windows1251("текст"), windows1251("ключ")));
    }

    void maskingTogglesWithoutChangingTheKey()
    {
        TForm1 form;
        form.show();
        form.Edit1->writeText(windows1251("пароль"));
        QVERIFY(form.Edit1->isMasked());
        // One star for each of the six letters of "пароль".
        QCOMPARE(form.Edit1->displayText(), QStringLiteral("******"));

        QTest::mouseClick(form.Button1, Qt::LeftButton);
        QVERIFY(!form.Edit1->isMasked());
        QCOMPARE(form.Edit1->displayText(), QStringLiteral("пароль"));
        QCOMPARE(form.Button1->text(), QStringLiteral("Скрыть"));

        QTest::mouseClick(form.Button1, Qt::LeftButton);
        QVERIFY(form.Edit1->isMasked());
        QCOMPARE(form.Button1->text(), QStringLiteral("Показать"));
        QCOMPARE(form.Edit1->readText(), windows1251("пароль"));
    }

    void maskedKeyIsNotCopied()
    {
        TForm1 form;
        form.show();
        // The clipboard outlives the form and may hold anything, so it is given a known text to
        // compare with.
        QApplication::clipboard()->setText(QStringLiteral("прежнее"));
        form.Edit1->writeText(windows1251("пароль"));
        form.Edit1->setFocus();
        // Without a selection Ctrl+C would copy nothing in any case, and the check would prove
        // nothing about masking.
        form.Edit1->selectAll();
        QTest::keyClick(form.Edit1, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("прежнее"));
        // Cut would copy nothing and still lose the key word.
        QTest::keyClick(form.Edit1, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(form.Edit1->readText(), windows1251("пароль"));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("прежнее"));

        form.Button1Click(); // shown: copying is the user's choice now
        form.Edit1->selectAll();
        QTest::keyClick(form.Edit1, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("пароль"));
    }

    void fontDialogCancelChangesNothing()
    {
        TForm1 form;
        const QFont before = form.Memo1->font();
        ModalDriver driver;
        // Starts as false, so the test fails if the step below never gets to look at the check
        // boxes.
        bool effectsHidden = false;
        driver.then([&](QWidget *modal) {
            auto *dialog = qobject_cast<QFontDialog *>(modal);
            QVERIFY(dialog);
            for (auto *box : dialog->findChildren<QCheckBox *>())
                effectsHidden = !box->isVisibleTo(dialog);
            // Another font is picked before the dialog is cancelled, so that there is a choice to
            // throw away.
            dialog->setCurrentFont(QFont(QStringLiteral("Liberation Serif"), 20));
            dialog->reject();
        });
        form.N21->trigger();
        // No step left in the queue means that the dialog did open and was answered.
        QCOMPARE(driver.pending(), std::size_t(0));
        QVERIFY(effectsHidden);
        QCOMPARE(form.Memo1->font(), before);
        QCOMPARE(form.Memo2->font(), before);
        QCOMPARE(form.Edit1->font(), before);
    }

    void fontDialogStartsFromTheFontInUse()
    {
        // Confirming the dialog as it opens keeps the font, style included,
        // also after a bold italic choice.
        TForm1 form;
        const QFont original = form.Memo1->font();
        ModalDriver driver;
        const auto acceptAsItOpens = [](QWidget *modal) { qobject_cast<QFontDialog *>(modal)->accept(); };
        driver.then(acceptAsItOpens);
        form.N21->trigger();
        // The whole QFont is compared, so a change of size unit or style name on the way through
        // the dialog would fail as well as a change of family.
        QCOMPARE(form.Memo1->font(), original);
        QCOMPARE(form.Edit1->font(), original);

        driver.then([](QWidget *modal) {
            QFont boldItalic(QStringLiteral("Liberation Serif"), 14);
            boldItalic.setBold(true);
            boldItalic.setItalic(true);
            // As picked in the dialog's style list, which names it so.
            boldItalic.setStyleName(QStringLiteral("Bold Italic"));
            auto *dialog = qobject_cast<QFontDialog *>(modal);
            dialog->setCurrentFont(boldItalic);
            dialog->accept();
        });
        form.N21->trigger();
        // The third run confirms the dialog untouched. The checks below therefore see the bold
        // italic font after it has gone into the dialog and come out again.
        driver.then(acceptAsItOpens);
        form.N21->trigger();
        QCOMPARE(driver.pending(), std::size_t(0));
        QCOMPARE(form.Memo1->font().family(), QStringLiteral("Liberation Serif"));
        QVERIFY(form.Memo1->font().bold());
        QVERIFY(form.Memo1->font().italic());
        QCOMPARE(form.Memo1->font().pointSize(), 14);
    }

    void fontDialogKeepsTheUprightStyleOfDejaVuSans()
    {
        // Installed with the tests on Linux; the Windows build's test runs
        // with the fonts of its Wine prefix.
        if (!QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")))
            QSKIP("DejaVu Sans is not installed");
        // DejaVu Sans calls its upright style "Book", where many families say "Regular" or
        // "Normal".
        testsupport::fontFaceChange::check(QStringLiteral("DejaVu Sans"), QStringLiteral("Book"));
    }

    void fontDialogConfirmChangesAllThreeAndIsRemembered()
    {
        TForm1 form;
        // The labels' and the button's fonts are kept for comparison: the choice applies to the
        // two panes and the key field alone.
        const QFont labelFont = form.Label1->font();
        const QFont buttonFont = form.Button1->font();
        ModalDriver driver;
        driver.then([](QWidget *modal) {
            auto *dialog = qobject_cast<QFontDialog *>(modal);
            QFont chosen(QStringLiteral("Liberation Serif"), 14);
            chosen.setBold(true);
            chosen.setStyleName(QStringLiteral("Bold"));
            dialog->setCurrentFont(chosen);
            dialog->accept();
        });
        form.N21->trigger();
        QCOMPARE(driver.pending(), std::size_t(0));
        for (QWidget *pane : QList<QWidget *>{form.Memo1, form.Memo2, form.Edit1}) {
            QCOMPARE(pane->font().family(), QStringLiteral("Liberation Serif"));
            QCOMPARE(pane->font().pointSize(), 14);
            QVERIFY(pane->font().bold());
        }
        QCOMPARE(form.Label1->font(), labelFont);
        QCOMPARE(form.Button1->font(), buttonFont);

        // The next run starts from the confirmed font, and a cancel keeps it.
        QFont startedFrom;
        driver.then([&](QWidget *modal) {
            auto *dialog = qobject_cast<QFontDialog *>(modal);
            // Read before setCurrentFont() replaces it, so this is the font the dialog opened
            // with.
            startedFrom = dialog->currentFont();
            dialog->setCurrentFont(QFont(QStringLiteral("Liberation Mono"), 30));
            dialog->reject();
        });
        form.N21->trigger();
        QCOMPARE(startedFrom.family(), QStringLiteral("Liberation Serif"));
        QCOMPARE(startedFrom.pointSize(), 14);
        QCOMPARE(form.Memo1->font().family(), QStringLiteral("Liberation Serif"));
    }

    void failingCommandShowsTheErrorBoxAndTheProgramRunsOn()
    {
        TForm1 form;
        form.Memo1->writeText(windows1251("текст"));
        ModalDriver driver;
        ModalDriver::Box box;
#ifdef Q_OS_WIN
        // A path without a drive is not absolute on Windows, so the missing folder is placed under
        // the temporary one.
        const QString path = QDir::tempPath() + QStringLiteral("/nonexistent-folder/письмо.txt");
#else
        const QString path = QStringLiteral("/nonexistent-folder/письмо.txt");
#endif
        // The answers are queued in the order the dialogs come: first the file dialog, which gets
        // the path, then the error box that follows from it.
        driver.answerFileDialog(path);
        driver.answerBox(box);
        form.N11->trigger();
        QVERIFY(box.seen);
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.title, QStringLiteral("Кловерин"));
        // The full path in the system's own form, then why, in Russian on
        // every system, whatever language the system speaks.
        QCOMPARE(box.text, QStringLiteral("Cannot open file \"%1\". Нет такого файла или папки.")
                               .arg(QDir::toNativeSeparators(path)));
        // A file that could not be opened must leave the pane's text as it was.
        QCOMPARE(form.Memo1->readText(), windows1251("текст"));
        // The window still works.
        form.Edit1->writeText(windows1251("к"));
        form.N23->trigger();
        QVERIFY(!form.Memo2->readText().empty());
    }

    void exitClosesTheWindow()
    {
        TForm1 form;
        form.show();
        form.Memo1->writeText(windows1251("несохранённый текст"));
        // Checked first, so that the hidden window at the end can only be the work of the exit
        // command.
        QVERIFY(form.isVisible());
        form.N14->trigger(); // no question about the text
        QVERIFY(!form.isVisible());
    }
};

// Defines main(), which creates the QApplication that initTestCase() passes on as qApp and then
// runs the private slots. The include below it brings in the meta-object code, needed because the
// Q_OBJECT class is declared in a source file.
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
