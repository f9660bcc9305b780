// Names of files as the system holds them. On Linux a name is bytes, which
// need not be UTF-8 (a name made on Windows holds Windows-1251 letters): the
// window opens such a file from the command line, a drop and the Open
// dialog alike. And a name goes into a box as the user can read it: its
// control characters and bytes that are not UTF-8 as \xHH.

#include "support/BoxesWhile.h"
#include "support/Bytes.h"
#include "support/FileDrops.h"
#include "Unit1.h"

#include "application/ApplicationStartup.h"
#include "application/StartupArguments.h"
#include "dialogs/FileChoice.h"
#include "platform/FileNameBytes.h"
#include "platform/ProgramCommandLine.h"

#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>
#include <random>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool writeFileNamed(const QByteArray &name, const std::string &bytes)
{
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
    return ::close(fd) == 0 && written;
}

// The file names of the window's command line as the system hands them over.
QStringList commandLineFiles(const QList<QByteArray> &arguments)
{
    char program[] = "kloverin";
    std::vector<char *> argv{program};
    for (const QByteArray &argument : arguments)
        argv.push_back(const_cast<char *>(argument.constData()));
    argv.push_back(nullptr);
    return application::readStartupArguments(platform::commandLineArguments(int(argv.size() - 1), argv.data())).files;
}

enum class Way { Menu, CommandLine, Drop };

} // namespace

Q_DECLARE_METATYPE(Way)

class FileNamesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { application::prepareApplication(*qApp); }

    void namesNotInUtf8Open_data()
    {
        QTest::addColumn<Way>("way");
        QTest::addColumn<QByteArray>("folder");
        QTest::addColumn<QByteArray>("name");
        const std::pair<Way, const char *> ways[] = {
            {Way::Menu, "Open"}, {Way::CommandLine, "command line"}, {Way::Drop, "drop"}};
        const QByteArray inWindows1251 = QByteArray::fromStdString(windows1251("письмо.txt"));
        const QByteArray folderInWindows1251 = QByteArray::fromStdString(windows1251("папка"));
        for (const auto &[way, wayName] : ways) {
            QTest::addRow("byte FF, %s", wayName) << way << QByteArray() << QByteArray("bad\xFFname.txt");
            QTest::addRow("Windows-1251 letters, %s", wayName) << way << QByteArray() << inWindows1251;
            QTest::addRow("folder in Windows-1251, %s", wayName)
                << way << folderInWindows1251 << QByteArray("письмо.txt");
        }
    }

    void namesNotInUtf8Open()
    {
        QFETCH(Way, way);
        QFETCH(QByteArray, folder);
        QFETCH(QByteArray, name);
        QTemporaryDir dir;
        QByteArray path = QFile::encodeName(dir.path()) + '/';
        if (!folder.isEmpty()) {
            path += folder;
            QCOMPARE(::mkdir(path.constData(), 0700), 0);
            path += '/';
        }
        path += name;
        const std::string text = windows1251("текст из файла ") + name.toStdString();
        QVERIFY(writeFileNamed(path, text));
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.Memo1->writeText(windows1251("черновик"));

        Shown shown;
        switch (way) {
        case Way::Menu:
            // The dialog lists the folder with U+FFFD for each byte that is
            // not UTF-8, and hands back the name it shows.
            shown = boxesWhile(form, [&form] { form.N11->trigger(); }, 0, QFile::decodeName(path));
            break;
        case Way::CommandLine:
            shown = boxesWhile(form, [&form, &path] { form.openFiles(commandLineFiles({path})); }, 0);
            break;
        case Way::Drop: {
            const std::unique_ptr<QMimeData> dropped(addressesAsAFileManagerOffers(
                {QUrl::fromEncoded("file://" + path.toPercentEncoding("/"), QUrl::StrictMode)}));
            shown = boxesWhile(form, [&form, &dropped] {
                QVERIFY(dropAt(&form, form.Memo1->mapTo(&form, form.Memo1->rect().center()), dropped.get()));
            }, 0);
            break;
        }
        }

        QCOMPARE(shown.boxes.size(), 0);
        QCOMPARE(form.Memo1->readText(), text);
    }

    // Every name the system may hand over comes back byte for byte, and a
    // name in UTF-8 is the toolkit's own QString for it.
    void nameBytesComeBackWhole_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("UTF-8 letters") << QByteArray("письмо №1.txt");
        QTest::newRow("outside the Basic Multilingual Plane") << QByteArray("\xF0\x9F\x98\x80.txt");
        QTest::newRow("Windows-1251 letters") << QByteArray::fromStdString(windows1251("письмо"));
        QTest::newRow("a surrogate in UTF-8's form") << QByteArray("a\xED\xB3\xBF");
        QTest::newRow("overlong slash") << QByteArray("a\xC0\xAF" "b");
        QTest::newRow("past U+10FFFF") << QByteArray("\xF4\x90\x80\x80");
        QTest::newRow("sequence cut at the end") << QByteArray("a\xE2\x82");
        std::mt19937 random(10);
        for (int i = 0; i < 200; ++i)
            QTest::addRow("random %d", i) << QByteArray::fromStdString(testsupport::randomCodes(random, 12));
    }

    void nameBytesComeBackWhole()
    {
        QFETCH(QByteArray, bytes);
        const std::string given = bytes.toStdString();
        const QString name = platform::fileNameFromBytes(given);
        QCOMPARE(platform::fileNameBytes(name), given);
        if (QString::fromUtf8(bytes).toUtf8() == bytes)
            QCOMPARE(name, QString::fromUtf8(bytes));
    }

    void namesInBoxesShowControlsEscaped_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("escaped");
        QTest::addColumn<bool>("unicode"); // a name the Save dialog can be given
        // This escape sequence retitles a terminal; in a box it would be
        // invisible, a newline would start a line of its own.
        QTest::newRow("escape sequence") << QByteArray("\x1B]0;pwned\x07.txt") << "\\x1B]0;pwned\\x07.txt" << true;
        QTest::newRow("newline") << QByteArray("a\nb.txt") << "a\\x0Ab.txt" << true;
        QTest::newRow("C1 control") << QByteArray("a\xC2\x9B" "2J.txt") << "a\\xC2\\x9B2J.txt" << true;
        QTest::newRow("byte that is not UTF-8") << QByteArray("a\xFF.txt") << "a\\xFF.txt" << false;
        QTest::newRow("letters stay") << QByteArray("письмо №1.txt") << "письмо №1.txt" << true;
    }

    void namesInBoxesShowControlsEscaped()
    {
        QFETCH(QByteArray, name);
        QFETCH(QString, escaped);
        QFETCH(bool, unicode);
        QTemporaryDir dir;
        const QByteArray folder = QFile::encodeName(dir.path()) + '/';
        const QByteArray missing = folder + "missing/" + name;
        const QByteArray existing = folder + name;
        // Russian in UTF-8, which Open asks about.
        QVERIFY(writeFileNamed(existing, "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82, \xD0\xBC\xD0\xB8\xD1\x80"));
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        const Shown missingFirst =
            boxesWhile(form, [&] { form.openFiles(commandLineFiles({missing, existing})); }, 2);
        const QStringList existingGiven = commandLineFiles({existing});
        const Shown utf8Question = boxesWhile(form, [&] { form.openFiles(existingGiven); }, 1);
        const Shown replaceQuestion = boxesWhile(form, [&] {
            if (unicode)
                static_cast<void>(dialogs::confirmedSaveName(&form, QString::fromUtf8(existing)));
        }, 1);

        QCOMPARE(missingFirst.boxes.size(), 2);
        const QString opening = missingFirst.boxes.at(0).text;
        QVERIFY2(opening.startsWith(QStringLiteral("Cannot open file \"%1/missing/%2\". ").arg(dir.path(), escaped)),
                 qPrintable(opening));
        QCOMPARE(missingFirst.boxes.at(1).text, QStringLiteral("Открыт только первый из 2 файлов: «%1».").arg(escaped));
        QCOMPARE(utf8Question.boxes.size(), 1);
        QVERIFY2(utf8Question.boxes.first().text.startsWith(
                     QStringLiteral("Файл «%1» похож на текст в кодировке UTF-8.").arg(escaped)),
                 qPrintable(utf8Question.boxes.first().text));
        if (unicode) {
            QCOMPARE(replaceQuestion.boxes.size(), 1);
            QCOMPARE(replaceQuestion.boxes.first().text,
                     QStringLiteral("Файл «%1» уже существует. Заменить его?").arg(escaped));
        }
    }
};

QTEST_MAIN(FileNamesTest)
#include "FileNamesTest.moc"
