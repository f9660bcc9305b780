// Letters that reach the window from outside its menu: a file named on the
// command line, a file dropped anywhere on the window. Each opens as Open
// opens a file of the first type, replacing the draft in one step that Undo
// takes back; of several files the first, with a word that the others were
// left; a text, pasted or dropped, cut at a code 0, with a word too, and
// characters the code page lacks, typed or pasted, with how many.

#include "support/BoxesWhile.h"
#include "support/Bytes.h"
#include "support/EveryCode.h"
#include "support/FileBytes.h"
#include "support/FileDrops.h"
#include "support/Typing.h"
#include "Unit1.h"

#include "application/ApplicationStartup.h"
#include "application/FileDrops.h"
#include "application/StartupArguments.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

using application::StartupRequest;

const QString kSeveral = QStringLiteral("Открыт только первый из %1 файлов: «%2».");

} // namespace

Q_DECLARE_METATYPE(StartupRequest::Action)

class FilesFromOutsideTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { application::prepareApplication(*qApp); }

    void commandLineIsRead_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<StartupRequest::Action>("action");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("refusal");
        using A = StartupRequest::Action;
        QTest::newRow("nothing") << QStringList{} << A::OpenWindow << QStringList{} << QString();
        QTest::newRow("a Cyrillic file") << QStringList{"письмо.txt"} << A::OpenWindow << QStringList{"письмо.txt"}
                                         << QString();
        QTest::newRow("several files") << QStringList{"а.txt", "б.txt"} << A::OpenWindow
                                       << QStringList{"а.txt", "б.txt"} << QString();
        QTest::newRow("--help") << QStringList{"--help"} << A::ShowHelp << QStringList{} << QString();
        QTest::newRow("-h after a file") << QStringList{"а.txt", "-h"} << A::ShowHelp << QStringList{} << QString();
        QTest::newRow("--version") << QStringList{"--version"} << A::ShowVersion << QStringList{} << QString();
        QTest::newRow("unknown option") << QStringList{"--verbose", "а.txt"} << A::Refuse << QStringList{}
                                        << "неизвестный параметр «--verbose»";
        // Said on the terminal, where this escape sequence would retitle it.
        QTest::newRow("unknown option with control characters")
            << QStringList{"--\x1B]0;pwned\x07"} << A::Refuse << QStringList{}
            << "неизвестный параметр «--\\x1B]0;pwned\\x07»";
        QTest::newRow("toolkit's option") << QStringList{"-style", "fusion"} << A::Refuse << QStringList{}
                                          << "неизвестный параметр «-style»";
        QTest::newRow("-- ends the options") << QStringList{"--", "--help", "-x.txt"} << A::OpenWindow
                                             << QStringList{"--help", "-x.txt"} << QString();
        QTest::newRow("a lone - is a name") << QStringList{"-"} << A::OpenWindow << QStringList{"-"} << QString();
    }

    void commandLineIsRead()
    {
        QFETCH(QStringList, arguments);
        QFETCH(StartupRequest::Action, action);
        QFETCH(QStringList, files);
        QFETCH(QString, refusal);
        const StartupRequest request = application::readStartupArguments(arguments);
        QCOMPARE(request.action, action);
        QCOMPARE(request.files, files);
        QCOMPARE(request.refusal, refusal);
    }

    void givenFilesOpenAsOpenDoes_data()
    {
        QTest::addColumn<int>("count");
        // Where the one file cannot be opened: why, as the box ends.
        QTest::addColumn<QString>("fault");
        QTest::newRow("one file") << 1 << QString();
        QTest::newRow("two files") << 2 << QString();
        QTest::newRow("five files") << 5 << QString();
        QTest::newRow("a missing file") << 1 << QStringLiteral("Нет такого файла или папки.");
        QTest::newRow("a folder") << 1 << QStringLiteral("Это папка, а не файл.");
    }

    // What the command line hands to the window once it is up.
    void givenFilesOpenAsOpenDoes()
    {
        QFETCH(int, count);
        QFETCH(QString, fault);
        const bool missing = !fault.isEmpty();
        QTemporaryDir dir;
        QStringList paths;
        for (int i = 0; i < count; ++i) {
            paths << dir.filePath(QStringLiteral("письмо %1.txt").arg(i));
            // Every code a saved cipher text may hold, byte for byte.
            if (!missing)
                QVERIFY(writeFile(paths.last(), testsupport::everyCode() + std::to_string(i)));
            else if (fault.startsWith(QStringLiteral("Это папка")))
                QVERIFY(QDir().mkdir(paths.last()));
        }
        TForm1 form;
        form.show();
        form.Memo1->setFocus();
        typeText(form.Memo1, QStringLiteral("черновик"));

        const Shown shown = boxesWhile(form, [&] { form.openFiles(paths); }, count > 1 || missing ? 1 : 0);

        if (missing) {
            QCOMPARE(shown.boxes.size(), 1);
            // Told in Russian on every system, whatever language it speaks.
            QCOMPARE(shown.boxes.first().text, QStringLiteral("Cannot open file \"%1\". %2")
                                                   .arg(QDir::toNativeSeparators(paths.first()), fault));
            QCOMPARE(shown.boxes.first().icon, QMessageBox::Critical);
            QCOMPARE(form.Memo1->readText(), windows1251("черновик"));
            return;
        }
        QCOMPARE(form.Memo1->readText(), testsupport::everyCode() + "0");
        if (count > 1) {
            QCOMPARE(shown.boxes.size(), 1);
            QCOMPARE(shown.boxes.first().text, kSeveral.arg(count).arg(QStringLiteral("письмо 0.txt")));
            QCOMPARE(shown.boxes.first().title, QStringLiteral("Кловерин"));
            QCOMPARE(shown.sourceAtFirstBox, testsupport::everyCode() + "0");
        } else {
            QCOMPARE(shown.boxes.size(), 0);
        }
        // The draft comes back with one Ctrl+Z.
        QTest::keyClick(form.Memo1, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(form.Memo1->readText(), windows1251("черновик"));
    }

    void severalFilesTakeTheRightForm_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("message");
        QTest::newRow("21") << 21 << "Открыт только первый из 21 файла: «а.txt».";
        QTest::newRow("22") << 22 << "Открыт только первый из 22 файлов: «а.txt».";
        QTest::newRow("11") << 11 << "Открыт только первый из 11 файлов: «а.txt».";
    }

    void severalFilesTakeTheRightForm()
    {
        QFETCH(int, count);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QStringList paths;
        for (int i = 0; i < count; ++i)
            paths << dir.filePath(i == 0 ? QStringLiteral("а.txt") : QStringLiteral("%1.txt").arg(i));
        QVERIFY(writeFile(paths.first(), "a"));
        TForm1 form;
        const Shown shown = boxesWhile(form, [&] { form.openFiles(paths); }, 1);
        QCOMPARE(shown.boxes.size(), 1);
        QCOMPARE(shown.boxes.first().text, message);
    }

    void droppedFileOpensAnywhereOnTheWindow_data()
    {
        QTest::addColumn<QString>("target");
        for (const char *target : {"Memo1", "Memo2", "Edit1", "Button1", "Label1", "Label3", "between the panes"})
            QTest::newRow(target) << QString::fromLatin1(target);
    }

    void droppedFileOpensAnywhereOnTheWindow()
    {
        QFETCH(QString, target);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("письмо.txt"));
        QVERIFY(writeFile(path, testsupport::everyCode()));
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.Memo1->writeText("draft");
        form.Memo2->writeText("result");
        form.Edit1->writeText("key");
        QPoint at = form.ClientArea->mapTo(&form, QPoint(316, 100));
        if (auto *widget = form.findChild<QWidget *>(target))
            at = widget->mapTo(&form, widget->rect().center());
        const std::unique_ptr<QMimeData> data(filesAsAFileManagerOffers({path}));

        bool taken = false;
        const Shown shown = boxesWhile(form, [&] { taken = dropAt(&form, at, data.get()); }, 0);

        QVERIFY(taken);
        QCOMPARE(shown.boxes.size(), 0);
        QCOMPARE(form.Memo1->readText(), testsupport::everyCode());
        QCOMPARE(form.Memo2->readText(), std::string("result"));
        QCOMPARE(form.Edit1->readText(), std::string("key"));
        form.Memo1->undo();
        QCOMPARE(form.Memo1->readText(), std::string("draft"));
    }

    void severalDroppedFilesOpenTheFirst()
    {
        QTemporaryDir dir;
        const QStringList paths{dir.filePath(QStringLiteral("первое.txt")), dir.filePath(QStringLiteral("второе.txt"))};
        QVERIFY(writeFile(paths.at(0), "first"));
        QVERIFY(writeFile(paths.at(1), "second"));
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const std::unique_ptr<QMimeData> data(filesAsAFileManagerOffers(paths));
        const QPoint at = form.Memo1->mapTo(&form, form.Memo1->rect().center());

        const Shown shown = boxesWhile(form, [&] { QVERIFY(dropAt(&form, at, data.get())); }, 1);

        QCOMPARE(form.Memo1->readText(), std::string("first"));
        QCOMPARE(shown.boxes.size(), 1);
        QCOMPARE(shown.boxes.first().text, kSeveral.arg(2).arg(QStringLiteral("первое.txt")));
    }

    // Not files: a text, and a web address (with its text, as browsers
    // offer it), stay text drops into the pane they land on.
    void droppedTextStaysText_data()
    {
        QTest::addColumn<QList<QUrl>>("urls");
        QTest::addColumn<QString>("text");
        QTest::newRow("text") << QList<QUrl>{} << QStringLiteral("текст");
        QTest::newRow("web address") << QList<QUrl>{QUrl(QStringLiteral("https://example.org/a.txt"))}
                                     << QStringLiteral("https://example.org/a.txt");
    }

    void droppedTextStaysText()
    {
        QFETCH(QList<QUrl>, urls);
        QFETCH(QString, text);
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QMimeData data;
        if (!urls.isEmpty())
            data.setUrls(urls);
        data.setText(text);
        const QPoint onMemo1 = form.Memo1->mapTo(&form, QPoint(10, 10));
        const QPoint onLabel = form.Label1->mapTo(&form, form.Label1->rect().center());

        QVERIFY(dropAt(&form, onMemo1, &data, Qt::CopyAction));
        QVERIFY(!dropAt(&form, onLabel, &data, Qt::CopyAction));
        QCOMPARE(form.Memo1->readText(), windows1251(text.toStdString()));
    }

    void pasteCutAtCodeZeroIsTold_data()
    {
        QTest::addColumn<QString>("pane");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("boxes");
        QTest::newRow("source pane") << "Memo1" << QStringLiteral("до") + QChar(0) + QStringLiteral("после") << 1;
        QTest::newRow("result pane") << "Memo2" << QStringLiteral("до") + QChar(0) + QStringLiteral("после") << 1;
        QTest::newRow("key field") << "Edit1" << QStringLiteral("до") + QChar(0) + QStringLiteral("после") << 1;
        QTest::newRow("no code 0") << "Memo1" << QStringLiteral("до и после") << 0;
    }

    void pasteCutAtCodeZeroIsTold()
    {
        QFETCH(QString, pane);
        QFETCH(QString, text);
        QFETCH(int, boxes);
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto *target = form.findChild<QWidget *>(pane);
        target->setFocus();
        const auto held = [&form, target] {
            return target == form.Edit1 ? form.Edit1->readText() : static_cast<TextPane *>(target)->readText();
        };
        QApplication::clipboard()->setText(text);

        const Shown shown = boxesWhile(form, [&] { QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier); }, boxes);

        QCOMPARE(held(), windows1251(text.left(text.indexOf(QChar(0))).toStdString()));
        QCOMPARE(shown.boxes.size(), boxes);
        if (boxes > 0) {
            QCOMPARE(shown.boxes.first().text,
                     QStringLiteral("Вставленный текст обрезан на символе с кодом 0, которого окно не может показать: "
                                    "остальная его часть не вставлена."));
            QCOMPARE(shown.boxes.first().title, QStringLiteral("Кловерин"));
        }
    }

    void replacedCharactersAreTold_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("held");
        QTest::addColumn<QString>("message");
        const QString inText = QStringLiteral("заменены знаком «?».");
        QTest::newRow("source pane, one") << "Memo1" << false << QStringLiteral("a✓") << QStringLiteral("a?")
                                          << QStringLiteral("1 символ, которого нет в кодировке Windows-1251, "
                                                            "заменён знаком «?».");
        QTest::newRow("result pane, two") << "Memo2" << false << QStringLiteral("中文") << QStringLiteral("??")
                                          << QStringLiteral("2 символа, которых нет в кодировке Windows-1251, ") + inText;
        QTest::newRow("source pane, twelve")
            << "Memo1" << false << QString(12, QChar(0x2713)) << QString(12, u'?')
            << QStringLiteral("12 символов, которых нет в кодировке Windows-1251, ") + inText;
        QTest::newRow("key field, pasted") << "Edit1" << false << QStringLiteral("пароль😀ę")
                                           << QStringLiteral("пароль??")
                                           << QStringLiteral("2 символа, которых нет в кодировке Windows-1251, "
                                                             "заменены в ключевом слове знаком «?».");
        QTest::newRow("key field, typed") << "Edit1" << true << QStringLiteral("😀") << QStringLiteral("?")
                                          << QStringLiteral("1 символ, которого нет в кодировке Windows-1251, "
                                                            "заменён в ключевом слове знаком «?».");
        QTest::newRow("every character has a code") << "Edit1" << false << QStringLiteral("пароль№€") << QStringLiteral("пароль№€")
                                                    << QString();
    }

    // Told at once, and the key field's even while it is masked, as it
    // starts: a "?" there would otherwise show only after «Показать».
    void replacedCharactersAreTold()
    {
        QFETCH(QString, control);
        QFETCH(bool, typed);
        QFETCH(QString, text);
        QFETCH(QString, held);
        QFETCH(QString, message);
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(form.Edit1->isMasked());
        auto *target = form.findChild<QWidget *>(control);
        target->setFocus();
        QApplication::clipboard()->setText(text);
        const int expected = message.isEmpty() ? 0 : 1;

        const Shown shown = boxesWhile(
            form,
            [&] {
                if (typed)
                    typeText(target, text);
                else
                    QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
            },
            expected);

        QCOMPARE(target == form.Edit1 ? form.Edit1->readText() : static_cast<TextPane *>(target)->readText(),
                 windows1251(held.toStdString()));
        QCOMPARE(shown.boxes.size(), expected);
        if (expected > 0) {
            QCOMPARE(shown.boxes.first().text, message);
            QCOMPARE(shown.boxes.first().title, QStringLiteral("Кловерин"));
        }
    }
};

QTEST_MAIN(FilesFromOutsideTest)
#include "FilesFromOutsideTest.moc"
