// Open and Save driven through the menu and the real file dialogs: a file's
// bytes reach the pane unchanged and go back out unchanged, a save replaces
// only what the user confirmed, and a failed save leaves no trace.

#include "support/Bytes.h"
#include "support/EveryCode.h"
#include "support/FileBytes.h"
#include "support/ModalDriver.h"
#include "support/SocketFile.h"
#include "Unit1.h"

#include "application/ApplicationStartup.h"
#include "files/FileFailure.h"
#include "dialogs/FileDialogs.h"
#include "files/TextFileReader.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <clocale>
#include <csignal>
#include <limits>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString fixturePath(const char *name)
{
    // FIXTURE_DIR must expand to a string literal, since it is joined to "/" at compile time. The
    // name is read as Latin-1, so a fixture with a Cyrillic name could not be asked for here.
    return QStringLiteral(FIXTURE_DIR "/") + QString::fromLatin1(name);
}

// Every name in the folder, hidden ones included: a temporary file left by a
// save would show here.
QStringList folderListing(const QString &path)
{
    return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                QDir::Name);
}

// Tells whether `code`, meant to be CR or LF, occurs at least once outside a CR LF pair. In
// "\r\n\r" the LF at 1 and the CR at 0 pair up, but the CR at 2 stands alone, so '\r' gives true
// and '\n' gives false.
bool holdsLone(const std::string &text, char code)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != code)
            continue;
        // An LF at index 0 has nothing before it and counts as lone; the i > 0 test also keeps i -
        // 1 from wrapping round.
        const bool pairedLf = code == '\n' && i > 0 && text[i - 1] == '\r';
        // A CR in the last place counts as lone, because there is no next code to pair it with.
        const bool pairedCr = code == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
        if (!pairedLf && !pairedCr)
            return true;
    }
    return false;
}

// What one run of Open or Save showed: the names its file dialog accepted,
// and its message boxes in the order they came.
struct CommandRun {
    // Taken from the dialog's own signal, so for Save these are the names before ".txt" is added.
    // Empty if the dialog was not accepted.
    QStringList chosen;
    QList<ModalDriver::Box> boxes;
    // Stays empty when no box came, so it says something only together with a check on `boxes`.
    std::string sourceAtFirstBox; // Memo1 when the first box came
};

// Runs Open or Save, typing `name` into its dialog and answering up to two
// message boxes (the replace question, an error) with `reply`.
CommandRun runFileCommand(const TForm1 &form, QAction *command, QFileDialog *dialog, const QString &name,
                          const QString &reply = QStringLiteral("Да"))
{
    CommandRun run;
    // Must be listening before the command runs: the dialog is accepted inside trigger(), and a
    // spy made later would miss the signal.
    QSignalSpy accepted(dialog, &QFileDialog::fileSelected);
    ModalDriver driver;
    driver.answerFileDialog(name);
    // Set up before the trigger as well, because the dialogs are modal and hold trigger() until
    // they are answered. The boxes and Memo1's text are stored in `run` while the command is still
    // under way.
    driver.answerBoxes(run.boxes, 2, reply, [&run, &form] { run.sourceAtFirstBox = form.Memo1->readText(); });
    command->trigger();
    // fileSelected carries one argument, the path, so each emission adds one entry.
    for (const QList<QVariant> &arguments : accepted)
        run.chosen << arguments.at(0).toString();
    return run;
}

// N11 is the Open command and loads Memo1 through OpenDialog1. The command and its dialog must
// match, or the spy would watch a dialog that does not appear.
CommandRun openFile(TForm1 &form, const QString &path)
{
    return runFileCommand(form, form.N11, form.OpenDialog1, path);
}

// N12 is the Save command and writes Memo2 through SaveDialog1. `reply` answers the replace
// question; the default agrees to it.
CommandRun saveResult(TForm1 &form, const QString &name, const QString &reply = QStringLiteral("Да"))
{
    return runFileCommand(form, form.N12, form.SaveDialog1, name, reply);
}

// Lowers the largest file this process may write, with the signal that
// would end the process ignored, so that a write fails part-way with EFBIG;
// both come back when it goes out of scope.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        // Ignored before the limit drops, so that no write can meet the lowered limit while the
        // signal's default action would still end the process.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = saved_;
        // Only the soft limit goes down. The hard one keeps its value, which is what lets an
        // ordinary process raise the soft limit again in the destructor.
        lowered.rlim_cur = bytes;
        applied_ = ::setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    // Undoes the steps in reverse: the limit is raised first, and only then can the signal act
    // again.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    // A copy would restore the limit and the handler a second time, possibly in the middle of
    // another object's scope.
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    // Tests check this first, because without the lowered limit the save would succeed and the
    // failure path would not be reached.
    bool applied() const { return applied_; }

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = SIG_DFL;
    bool applied_ = false;
};

// Sets the process's file creation mask for one scope. umask() has no way to read the mask without
// setting it, so one call in the initialiser both installs the new mask and yields the old one for
// the destructor.
class Umask {
public:
    explicit Umask(mode_t mask) : saved_(::umask(mask)) {}
    ~Umask() { ::umask(saved_); }
    Umask(const Umask &) = delete;
    Umask &operator=(const Umask &) = delete;

private:
    mode_t saved_;
};

// The permission bits of the file, with set-user-ID, set-group-ID and sticky included in the 07777
// mask.
mode_t permissionBits(const QString &path)
{
    struct stat status {};
    // A failed stat gives a value with every bit set. That cannot equal a mode within 07777, so a
    // comparison with an expected mode fails rather than passing by chance.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return mode_t(-1);
    return status.st_mode & 07777;
}

// A result that holds what a line-based writer would lose or change: lone
// CR and LF, 0x98, 0xFF, and no line break at its end.
std::string awkwardResult()
{
    // Four letters and ten codes, 14 bytes. No CR here is directly followed by an LF: the first CR
    // precedes 'a', the LF CR pair is in the wrong order, and the last CR ends the text. Each call
    // builds the same value, so a test can write one and compare with another.
    return windows1251("итог") + codes({13, 'a', 10, 'b', 10, 13, 0x98, 255, 1, 13});
}

} // namespace

// Qt Test calls each private slot as a test, once for every row that the slot of the same name
// ending in _data adds. The tests share no members: each makes its own forms and temporary folder,
// so they can run singly or in any order. What is set process-wide, the file size limit and the
// umask, is undone by scope.
class TextFilesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Done once, before any test makes a form. The QApplication that QTEST_MAIN creates
        // already exists by now; on Unix it takes the locale from the environment, so a setlocale
        // made before it would be overridden.
        application::prepareApplication(*qApp);
        // The system's error descriptions in the box, in English whatever
        // the machine's language, so that they can be compared; but for the
        // few that Qt words itself, which its Russian texts translate.
        std::setlocale(LC_MESSAGES, "C");
    }

    void roundTripThroughFilesIsByteExact_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<std::string>("key");
        QTest::addColumn<bool>("loneBreaksInResult"); // asserted where the row needs them
        // This key turns spaces and punctuation of the letter into lone 10
        // and 13 codes, which a line-based open would turn into CR LF.
        QTest::newRow("letter, result with lone CR and LF")
            << fixturePath("letter.txt") << windows1251("мой ключ") << true;
        // "я" is code 255, the top of the wrap-around.
        QTest::newRow("text full of я") << fixturePath("ya.txt") << windows1251("моя семья") << false;
    }

    void roundTripThroughFilesIsByteExact()
    {
        QFETCH(QString, fixture);
        QFETCH(std::string, key);
        QFETCH(bool, loneBreaksInResult);
        const std::string original = fileBytes(fixture);
        // Guards the fixture itself: without a CR LF in it the round trip would not show that
        // ordinary line ends survive.
        QVERIFY(original.find("\r\n") != std::string::npos);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());

        TForm1 writer;
        // No box means neither an error nor a notice about cut text, so the comparison that
        // follows is with the whole file.
        QCOMPARE(openFile(writer, fixture).boxes.size(), 0);
        QCOMPARE(writer.Memo1->readText(), original);
        writer.Edit1->writeText(key);
        // N23 works on Memo1 with the key in Edit1 and puts its result in Memo2.
        writer.N23->trigger();
        const std::string encrypted = writer.Memo2->readText();
        // One byte in, one byte out. A line break changed on the way into or out of a pane would
        // alter the length.
        QCOMPARE(encrypted.size(), original.size());
        // Proves that this row really has the awkward codes before the save is tested with them; a
        // changed key or fixture could otherwise make the row pass without testing anything.
        if (loneBreaksInResult) {
            QVERIFY(holdsLone(encrypted, '\n'));
            QVERIFY(holdsLone(encrypted, '\r'));
        }
        // The name is given without an extension and the file is looked for with ".txt". The
        // folder is new, so no replace question is due.
        QCOMPARE(saveResult(writer, dir.filePath(QStringLiteral("шифровка"))).boxes.size(), 0);
        QCOMPARE(fileBytes(dir.filePath(QStringLiteral("шифровка.txt"))), encrypted);

        // Later, in another session: the key is typed again.
        TForm1 reader;
        // The encrypted file goes into the source pane of a second form, which shares nothing with
        // the first but the file and the key.
        QCOMPARE(openFile(reader, dir.filePath(QStringLiteral("шифровка.txt"))).boxes.size(), 0);
        QCOMPARE(reader.Memo1->readText(), encrypted);
        reader.Edit1->writeText(key);
        // N24 is the reverse of N23, again from Memo1 to Memo2, so the original text is expected
        // in the result pane.
        reader.N24->trigger();
        QCOMPARE(reader.Memo2->readText(), original);
    }

    void openKeepsTheFileBytes_data()
    {
        QTest::addColumn<std::string>("bytes");
        QTest::addColumn<std::string>("shown");
        QTest::addColumn<qint64>("cutAt"); // the offset the message names; -1: no message
        const std::string lines = windows1251("строка");
        QTest::newRow("LF only") << lines + "\n" + lines + "\n" << lines + "\n" + lines + "\n" << qint64(-1);
        QTest::newRow("CR only") << lines + "\r" + lines + "\r" << lines + "\r" + lines + "\r" << qint64(-1);
        QTest::newRow("LF CR") << lines + "\n\r" + lines << lines + "\n\r" + lines << qint64(-1);
        QTest::newRow("every code 1..255") << testsupport::everyCode() << testsupport::everyCode() << qint64(-1);
        QTest::newRow("empty file empties the pane") << std::string() << std::string() << qint64(-1);
        // The 0 is at index 2, so "ab" is shown and the message names byte 2. The CR LF after it
        // must not appear.
        QTest::newRow("code 0 ends the text") << codes({'a', 'b', 0, 'c', 13, 10}) << std::string("ab") << qint64(2);
        // The smallest offset: nothing is left to show, yet the message must still come, unlike
        // for a truly empty file.
        QTest::newRow("code 0 first") << codes({0, 'a'}) << std::string() << qint64(0);
        // A binary file: its first code 0 comes early, the rest is not shown.
        std::mt19937 random(20);
        // Seven codes come first, so the 0 falls at index 7. It is added as std::string(1, '\0')
        // because a literal holding it would be taken as an empty C string.
        std::string binary = codes({'M', 'Z', 0x90, 1, 3, 2, 4}) + std::string(1, '\0') + randomCodes(random, 20000);
        // A second 0 further on, inside the 20008 bytes, shows that the cut is made at the first
        // one and not at the last.
        binary[12000] = '\0';
        QTest::newRow("binary file") << binary << binary.substr(0, 7) << qint64(7);
    }

    void openKeepsTheFileBytes()
    {
        QFETCH(std::string, bytes);
        QFETCH(std::string, shown);
        QFETCH(qint64, cutAt);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("текст.txt"));
        QVERIFY(writeFile(path, bytes));
        TForm1 form;
        // All three fields start with known text, so that the checks below can tell that Open
        // replaces Memo1 and leaves the result and the key alone.
        form.Memo1->writeText(windows1251("прежний текст"));
        form.Memo2->writeText(windows1251("результат"));
        form.Edit1->writeText(windows1251("ключ"));

        const CommandRun run = openFile(form, path);

        QCOMPARE(run.chosen, QStringList{path});
        QCOMPARE(form.Memo1->readText(), shown);
        QCOMPARE(form.Memo2->readText(), windows1251("результат"));
        QCOMPARE(form.Edit1->readText(), windows1251("ключ"));
        // Opening must not write to the file, even when its text was cut.
        QCOMPARE(fileBytes(path), bytes);
        if (cutAt < 0) {
            QCOMPARE(run.boxes.size(), 0);
            return;
        }
        // Nothing cut without a word: the message comes once the cut text is shown.
        QCOMPARE(run.boxes.size(), 1);
        const ModalDriver::Box &box = run.boxes.first();
        QCOMPARE(box.text, QStringLiteral("Текст обрезан на байте %1 (счёт с нуля): там в файле код 0, которого окно "
                                          "не может показать. Остальная часть файла не открыта.")
                               .arg(cutAt));
        QCOMPARE(box.title, QStringLiteral("Кловерин"));
        QCOMPARE(box.icon, QMessageBox::NoIcon);
        QCOMPARE(box.buttons, QStringList{QStringLiteral("OK")});
        // Memo1 was read at the moment the box appeared, so this checks the order: the cut text
        // goes into the pane first and the message follows.
        QCOMPARE(run.sourceAtFirstBox, shown);
    }

    void openingTheSameTextLeavesThePaneAloneAndAnotherCanBeUndone()
    {
        QTemporaryDir dir;
        const QString same = dir.filePath(QStringLiteral("same.txt"));
        const QString other = dir.filePath(QStringLiteral("other.txt"));
        QVERIFY(writeFile(same, "typed"));
        QVERIFY(writeFile(other, "other"));
        TForm1 form;
        form.show();
        form.Memo1->setFocus();
        // Typed through key events rather than set, so that the pane has an undo history and a
        // caret position to lose.
        QTest::keyClicks(form.Memo1, QStringLiteral("typed"));
        QVERIFY(form.Memo1->isUndoAvailable());
        const long caret = form.Memo1->SendScintilla(QsciScintilla::SCI_GETCURRENTPOS);
        // Just after the five letters. A place other than the start is needed, or a caret sent
        // back to 0 would go unnoticed.
        QCOMPARE(caret, 5L);

        QCOMPARE(openFile(form, same).chosen, QStringList{same});
        // Setting the pane again, even to equal text, could drop the history or move the caret, so
        // both are checked.
        QVERIFY(form.Memo1->isUndoAvailable());
        QCOMPARE(form.Memo1->SendScintilla(QsciScintilla::SCI_GETCURRENTPOS), caret);

        // A different text does replace it, as one step that Ctrl+Z takes
        // back: the draft returns whole, and Ctrl+Y brings the file's text again.
        QCOMPARE(openFile(form, other).chosen, QStringList{other});
        QCOMPARE(form.Memo1->readText(), std::string("other"));
        QTest::keyClick(form.Memo1, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(form.Memo1->readText(), std::string("typed"));
        QTest::keyClick(form.Memo1, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(form.Memo1->readText(), std::string("other"));
        // The first undo takes back the opening, from "other" to "typed"; the second takes back
        // the typing as one step and leaves the pane empty. The history from before the opening is
        // therefore still there.
        QTest::keyClick(form.Memo1, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(form.Memo1, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(form.Memo1->readText(), std::string());
    }

    void openFailureShowsTheErrorBox_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing file") << "missing" << "Нет такого файла или папки";
        // Refused before it is opened: Open is for files.
        QTest::newRow("socket") << "socket" << "Это не файл, а сокет: «Открыть» открывает только файлы";
        // The system gives a different error for this than for a missing file, "not a directory",
        // but the user is to see the same words.
        QTest::newRow("path under a regular file") << "under file" << "Нет такого файла или папки";
    }

    void openFailureShowsTheErrorBox()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QString path = dir.filePath(QStringLiteral("письмо.txt"));
        // The "missing" kind has no branch: nothing is created, and the path simply does not
        // exist.
        if (kind == QStringLiteral("socket")) {
            QVERIFY(makeSocketFile(path));
        } else if (kind == QStringLiteral("under file")) {
            QVERIFY(writeFile(path, "x"));
            // The path now runs through a regular file as if it were a folder:
            // "письмо.txt/вложенный.txt".
            path += QStringLiteral("/вложенный.txt");
        }
        TForm1 form;
        form.Memo1->writeText(windows1251("прежний текст"));

        const CommandRun run = openFile(form, path);

        // The dialog hands on even a name that does not exist, so the error box below comes from
        // the Open command and not from the dialog.
        QCOMPARE(run.chosen, QStringList{path});
        QCOMPARE(run.boxes.size(), 1);
        const ModalDriver::Box &box = run.boxes.first();
        // The box adds the closing full stop; the failure's own message has none, as the reader
        // tests below compare it.
        QCOMPARE(box.text, QStringLiteral("Cannot open file \"%1\". %2.").arg(path, reason));
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.title, QStringLiteral("Кловерин"));
        QCOMPARE(box.buttons, QStringList{QStringLiteral("OK")});
        QCOMPARE(form.Memo1->readText(), windows1251("прежний текст"));
    }

    // The file dialog only navigates into a folder, so a folder reaches the
    // reader only from elsewhere.
    void readerRefusesAFolder()
    {
        QTemporaryDir dir;
        try {
            // Called directly, without a form. The capacity plays no part, since the refusal
            // concerns what the path is.
            files::read(dir.path(), 1000);
            QFAIL("a folder was read as a text");
        } catch (const files::FileFailure &failure) {
            QCOMPARE(failure.message(), QStringLiteral("Cannot open file \"%1\". Это папка, а не файл").arg(dir.path()));
        }
    }

    // A row with an empty path has its file made by the test with `size` random bytes. A row with
    // a path reads that file as it is, and its size of -1 is not used.
    void readerKeepsToTheCapacity_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<std::size_t>("capacity");
        QTest::addColumn<bool>("fits");
        QTest::newRow("exactly the capacity") << QString() << qint64(4096) << std::size_t(4096) << true;
        QTest::newRow("one byte over") << QString() << qint64(4097) << std::size_t(4096) << false;
        // Guards the limit arithmetic: a reader that compared with capacity + 1 would wrap to 0
        // here and refuse everything.
        QTest::newRow("largest capacity") << QString() << qint64(4097) << std::numeric_limits<std::size_t>::max()
                                          << true;
        QTest::newRow("empty file") << QString() << qint64(0) << std::size_t(4096) << true;
        // Its size says 0, so refused only by counting what was read.
        // (Devices, which may have no end, are not read at all:
        // SpecialFilesTest.)
        QTest::newRow("file that tells no size") << "/proc/self/maps" << qint64(-1) << std::size_t(16) << false;
    }

    void readerKeepsToTheCapacity()
    {
        QFETCH(QString, path);
        QFETCH(qint64, size);
        QFETCH(std::size_t, capacity);
        QFETCH(bool, fits);
        QTemporaryDir dir;
        std::mt19937 random(7);
        std::string bytes;
        if (path.isEmpty()) {
            path = dir.filePath(QStringLiteral("text.txt"));
            bytes = randomCodes(random, std::size_t(size));
            QVERIFY(writeFile(path, bytes));
        }
        try {
            // Returning at all means the text was accepted, so a row that should not fit fails on
            // the next line before its bytes are compared.
            const std::string text = files::read(path, capacity);
            QVERIFY2(fits, "a text over the capacity was read");
            QCOMPARE(text, bytes);
        } catch (const files::FileFailure &failure) {
            // The failure's message is printed if a text that should fit was refused, which tells
            // why.
            QVERIFY2(!fits, qPrintable(failure.message()));
            QCOMPARE(failure.message(), QStringLiteral("Text exceeds memo capacity"));
        }
    }

    void openOverCapacityKeepsThePane()
    {
        // Sparse: the size is there without the data being written.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("огромный.txt"));
        QFile huge(path);
        QVERIFY(huge.open(QIODevice::WriteOnly));
        // One byte more than the pane holds, the smallest size to be refused. The cast comes
        // before the addition so that the sum is made in 64 bits.
        QVERIFY(huge.resize(qint64(TextPane::kCapacity) + 1));
        huge.close();
        TForm1 form;
        form.Memo1->writeText(windows1251("прежний текст"));

        const CommandRun run = openFile(form, path);

        QCOMPARE(run.boxes.size(), 1);
        QCOMPARE(run.boxes.first().text, QStringLiteral("Text exceeds memo capacity."));
        QCOMPARE(run.boxes.first().icon, QMessageBox::Critical);
        // The earlier text must still be there, so the refusal has to come before the pane is
        // touched.
        QCOMPARE(form.Memo1->readText(), windows1251("прежний текст"));
    }

    void dialogsRememberTheLastName_data()
    {
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("filters");
        QTest::addColumn<QStringList>("filtersShown");
        // The Open dialog lists its filters without the patterns, although the filters themselves
        // contain them; the Save dialog shows them whole. Hence the two separate columns.
        QTest::newRow("open") << false << "Открыть"
                              << QStringList{"Текст, кодировка Windows-1251 (*.txt)",
                                             "Текст, кодировка UTF-8 (*.txt)",
                                             "Текст, кодировка UTF-16 (*.txt)",
                                             "Все файлы, кодировка Windows-1251 (*)",
                                             "Все файлы, кодировка UTF-8 (*)",
                                             "Все файлы, кодировка UTF-16 (*)"}
                              << QStringList{"Текст, кодировка Windows-1251", "Текст, кодировка UTF-8",
                                             "Текст, кодировка UTF-16", "Все файлы, кодировка Windows-1251",
                                             "Все файлы, кодировка UTF-8", "Все файлы, кодировка UTF-16"};
        // No "all files" choices here: Save gives each name a .txt ending.
        QTest::newRow("save") << true << "Сохранить"
                              << QStringList{"Текст, кодировка Windows-1251 (*.txt)",
                                             "Текст, кодировка UTF-8 (*.txt)",
                                             "Текст, кодировка UTF-16 (*.txt)"}
                              << QStringList{"Текст, кодировка Windows-1251 (*.txt)",
                                             "Текст, кодировка UTF-8 (*.txt)",
                                             "Текст, кодировка UTF-16 (*.txt)"};
    }

    void dialogsRememberTheLastName()
    {
        QFETCH(bool, save);
        QFETCH(QString, title);
        QFETCH(QStringList, filters);
        QFETCH(QStringList, filtersShown);
        QTemporaryDir dir;
        // Save remembers the name as chosen, before ".txt" is added.
        const QString path = dir.filePath(save ? QStringLiteral("отчёт") : QStringLiteral("отчёт.txt"));
        if (!save)
            QVERIFY(writeFile(path, "x"));
        TForm1 form;
        form.Memo2->writeText("result");
        QAction *command = save ? form.N12 : form.N11;
        QFileDialog *dialog = save ? form.SaveDialog1 : form.OpenDialog1;
        // The first run is accepted, which is what gives the dialog a name to remember. The second
        // run below only looks at the dialog and closes it.
        QCOMPARE(runFileCommand(form, command, dialog, path).boxes.size(), 0);

        QStringList startedWith;
        QString nameShown;
        QString titleShown;
        QStringList filtersSet;
        QStringList filtersListed;
        int filterSelected = -1;
        ModalDriver driver;
        // The widgets are read while the dialog is up, inside trigger(). The locals captured by
        // reference outlive that call.
        driver.then([&](QWidget *modal) {
            // If some other window came instead, the values would stay empty and the comparisons
            // would fail. It is closed all the same, so that the test does not hang.
            if (auto *shown = qobject_cast<QFileDialog *>(modal)) {
                startedWith = shown->selectedFiles();
                // Finds the field by the object name it has inside Qt's own file dialog, so this
                // relies on the dialog not being the platform's native one. The same goes for the
                // type list below.
                nameShown = shown->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text();
                titleShown = shown->windowTitle();
                filtersSet = shown->nameFilters();
                const auto *types = shown->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
                for (int i = 0; i < types->count(); ++i)
                    filtersListed << types->itemText(i);
                filterSelected = types->currentIndex();
            }
            modal->close();
        });
        command->trigger();

        // The inspecting step was used up, so the dialog did appear a second time.
        QCOMPARE(driver.pending(), std::size_t(0));
        // The dialog knows the full path but shows just the file name in its field.
        QCOMPARE(startedWith, QStringList{path});
        QCOMPARE(nameShown, QFileInfo(path).fileName());
        QCOMPARE(titleShown, title);
        QCOMPARE(filtersSet, filters);
        QCOMPARE(filtersListed, filtersShown);
        QCOMPARE(filterSelected, 0);
    }

    void saveAddsTxtOnlyWhenMissing_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::newRow("no extension") << "письмо" << "письмо.txt";
        QTest::newRow("already .txt") << "письмо.txt" << "письмо.txt";
        // The extension is added after the existing one and does not replace it.
        QTest::newRow("another extension") << "data.bin" << "data.bin.txt";
        // The ending is compared without regard to case and the name is kept as typed, so "A.TXT"
        // does not become "A.TXT.txt".
        QTest::newRow("upper-case .TXT") << "A.TXT" << "A.TXT";
        QTest::newRow("mixed-case .Txt") << "отчёт.Txt" << "отчёт.Txt";
        // Only the end of the name counts; the ".txt" in the middle does not stop a second one
        // from being added.
        QTest::newRow(".txt inside the name") << "a.txt.bak" << "a.txt.bak.txt";
    }

    void saveAddsTxtOnlyWhenMissing()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        QTemporaryDir dir;
        TForm1 form;
        form.Memo2->writeText(awkwardResult());

        const CommandRun run = saveResult(form, dir.filePath(chosen));

        QCOMPARE(run.chosen, QStringList{dir.filePath(chosen)});
        QCOMPARE(run.boxes.size(), 0);
        // One entry and no more: neither a file under the name without ".txt" nor a temporary file
        // beside it.
        QCOMPARE(folderListing(dir.path()), QStringList{written});
        // Exactly the pane's bytes: nothing converted, no break added.
        QCOMPARE(fileBytes(dir.filePath(written)), awkwardResult());
    }

    void saveReplacesOnlyAfterYes_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("existing");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("replaced");
        QTest::newRow(".txt added, yes") << "письмо" << "письмо.txt" << "Да" << true << true;
        QTest::newRow(".txt added, no") << "письмо" << "письмо.txt" << "Нет" << true << false;
        QTest::newRow("existing file picked, yes") << "письмо.txt" << "письмо.txt" << "Да" << true << true;
        QTest::newRow("existing file picked, no") << "письмо.txt" << "письмо.txt" << "Нет" << true << false;
        // The text goes to "письмо.txt", so the existing "письмо" is not in danger and no question
        // is due. The reply "Нет" would come to light if one were asked.
        QTest::newRow("name without .txt is not the target")
            << "письмо" << "письмо" << "Нет" << false << false;
    }

    void saveReplacesOnlyAfterYes()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, existing);
        QFETCH(QString, reply);
        QFETCH(bool, asked);
        QFETCH(bool, replaced);
        QTemporaryDir dir;
        const std::string earlier = windows1251("прежний файл\r\n");
        QVERIFY(writeFile(dir.filePath(existing), earlier));
        TForm1 form;
        form.Memo2->writeText(awkwardResult());

        const CommandRun run = saveResult(form, dir.filePath(chosen), reply);

        // One question even when the existing file itself was picked: the file dialog must not add
        // a replace question of its own.
        QCOMPARE(run.boxes.size(), asked ? 1 : 0);
        if (asked) {
            const ModalDriver::Box &question = run.boxes.first();
            // The question names the file that would be replaced, with ".txt" added, and leaves
            // out its folder.
            QCOMPARE(question.text, QStringLiteral("Файл «%1» уже существует. Заменить его?").arg(existing));
            QCOMPARE(question.title, QStringLiteral("Кловерин"));
            QCOMPARE(question.icon, QMessageBox::Question);
            QCOMPARE(question.buttons, (QStringList{QStringLiteral("Да"), QStringLiteral("Нет")}));
            // Enter keeps the earlier file.
            QCOMPARE(question.defaultButton, QStringLiteral("Нет"));
        }
        QCOMPARE(fileBytes(dir.filePath(existing)), replaced ? awkwardResult() : earlier);
        QStringList expectedFiles{existing};
        // Without a question the save goes ahead under a new name, so two files are expected side
        // by side.
        if (!asked)
            expectedFiles << chosen + QStringLiteral(".txt");
        std::sort(expectedFiles.begin(), expectedFiles.end());
        QCOMPARE(folderListing(dir.path()), expectedFiles);
    }

    void saveFailingPartWayKeepsTheEarlierFile()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("шифр.txt"));
        const std::string earlier = windows1251("прежняя шифровка");
        QVERIFY(writeFile(target, earlier));
        TForm1 form;
        std::mt19937 random(11);
        constexpr rlim_t limit = 64 * 1024;
        // 256 KiB against a limit of 64 KiB, so the write begins normally and fails a quarter of
        // the way through.
        form.Memo2->writeText(randomCodes(random, 4 * limit));

        // Declared outside the block so that the limit is lifted before the checks; only the save
        // runs under it, and not the test's own output.
        CommandRun run;
        {
            FileSizeLimit small(limit);
            QVERIFY(small.applied());
            run = saveResult(form, dir.filePath(QStringLiteral("шифр")));
        }

        // First the replace question, answered "Да", then the error. Agreeing to replace must not
        // cost the earlier file when the write fails.
        QCOMPARE(run.boxes.size(), 2);
        QCOMPARE(run.boxes.at(0).icon, QMessageBox::Question);
        QCOMPARE(run.boxes.at(1).text, QStringLiteral("Stream write error."));
        QCOMPARE(run.boxes.at(1).icon, QMessageBox::Critical);
        QCOMPARE(run.boxes.at(1).title, QStringLiteral("Кловерин"));
        QCOMPARE(fileBytes(target), earlier);
        // The partly written data must be gone too: the folder holds the earlier file alone.
        QCOMPARE(folderListing(dir.path()), QStringList{QStringLiteral("шифр.txt")});
    }

    void saveThatCannotCreateShowsTheErrorBox_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing folder") << "нет такой папки/письмо" << QString() << "Нет такой папки";
        // "папка" becomes "папка.txt", which is a folder, so the clash appears only after the
        // extension is added.
        QTest::newRow("final name is a folder") << "папка" << "папка.txt" << "Это папка, а не файл";
    }

    void saveThatCannotCreateShowsTheErrorBox()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, folder);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        if (!folder.isEmpty())
            QVERIFY(QDir(dir.path()).mkdir(folder));
        // Taken before the save, so that the same comparison serves both rows, with and without a
        // folder.
        const QStringList before = folderListing(dir.path());
        TForm1 form;
        form.Memo2->writeText(awkwardResult());

        const CommandRun run = saveResult(form, dir.filePath(chosen));

        QCOMPARE(run.chosen, QStringList{dir.filePath(chosen)});
        // A single box, the error: a folder in the way is not offered for replacement.
        QCOMPARE(run.boxes.size(), 1);
        QCOMPARE(run.boxes.first().text,
                 QStringLiteral("Cannot create file \"%1.txt\". %2.").arg(dir.filePath(chosen), reason));
        QCOMPARE(run.boxes.first().icon, QMessageBox::Critical);
        QCOMPARE(run.boxes.first().title, QStringLiteral("Кловерин"));
        QCOMPARE(folderListing(dir.path()), before);
        // A temporary file could also have been left inside the folder that bears the target's
        // name.
        if (!folder.isEmpty())
            QCOMPARE(folderListing(dir.filePath(folder)), QStringList());
    }

    void saveWithEmptyResultShowsTheMessageAndNoDialog()
    {
        TForm1 form;
        // The source pane has text, so the message must depend on the empty result pane.
        form.Memo1->writeText(windows1251("текст"));
        ModalDriver driver;
        ModalDriver::Box message;
        bool anotherModal = false;
        driver.answerBox(message);
        // Catches whatever modal window might follow the message. It closes it, so that a file
        // dialog opened by mistake fails the test and does not block it.
        driver.then([&anotherModal](QWidget *modal) {
            anotherModal = true;
            modal->close();
        });
        form.N12->trigger();

        QVERIFY(message.seen);
        QCOMPARE(message.text, QStringLiteral("Зашифрованный текст отсутствует!"));
        QCOMPARE(message.title, QStringLiteral("Кловерин"));
        QCOMPARE(message.icon, QMessageBox::NoIcon);
        QCOMPARE(message.buttons, QStringList{QStringLiteral("OK")});
        QVERIFY(!anotherModal);
    }

    // Russian has three plural forms, which the rows cover: 2 and 1023 take "байта", 9 takes
    // "байт" and so does 12 despite ending in 2. From 1024 the unit changes, with two decimals
    // after a comma: 3000 / 1024 = 2.9297, shown as "2,93 кБ".
    void dialogsShowSizesInRussian_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::newRow("0") << qint64(0) << "0 байт";
        QTest::newRow("1") << qint64(1) << "1 байт";
        QTest::newRow("2") << qint64(2) << "2 байта";
        QTest::newRow("9") << qint64(9) << "9 байт";
        QTest::newRow("12") << qint64(12) << "12 байт";
        QTest::newRow("81") << qint64(81) << "81 байт";
        QTest::newRow("1023") << qint64(1023) << "1023 байта";
        QTest::newRow("1 KiB") << qint64(1024) << "1,00 кБ";
        QTest::newRow("3000") << qint64(3000) << "2,93 кБ";
    }

    void dialogsShowSizesInRussian()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, shown);
        QCOMPARE(dialogs::fileSizeText(bytes), shown);
    }

    void cancelChangesNothing()
    {
        QTemporaryDir dir;
        const QString opened = dir.filePath(QStringLiteral("открытый.txt"));
        QVERIFY(writeFile(opened, "new text"));
        TForm1 form;
        form.Memo1->writeText("old text");
        form.Memo2->writeText("first result");
        // A first save and a first open, so that each dialog starts with a
        // name that a cancel must not take.
        QCOMPARE(saveResult(form, dir.filePath(QStringLiteral("первый"))).boxes.size(), 0);
        QCOMPARE(openFile(form, opened).boxes.size(), 0);
        // Memo1 held "new text" after the open, so it is set back. A cancelled Open that reused
        // its remembered name would bring "new text" again, and a cancelled Save that did so would
        // put "second result" into "первый.txt".
        form.Memo1->writeText("old text");
        form.Memo2->writeText("second result");

        bool anotherModal = false;
        // A new driver for each command, since each run needs its own cancel step and its own
        // catcher.
        for (QAction *command : {form.N12, form.N11}) {
            ModalDriver driver;
            driver.cancelFileDialog();
            driver.then([&anotherModal](QWidget *modal) {
                anotherModal = true;
                modal->close();
            });
            command->trigger();
            // One step is left over, the catcher: the cancel was used and no further window came.
            QCOMPARE(driver.pending(), std::size_t(1));
        }

        QVERIFY(!anotherModal);
        QCOMPARE(form.Memo1->readText(), std::string("old text"));
        QCOMPARE(fileBytes(dir.filePath(QStringLiteral("первый.txt"))), std::string("first result"));
        QCOMPARE(folderListing(dir.path()),
                 (QStringList{QStringLiteral("открытый.txt"), QStringLiteral("первый.txt")}));
    }

    void savedFilesGetUsualPermissions_data()
    {
        QTest::addColumn<int>("umask");
        QTest::addColumn<int>("existingMode");
        QTest::addColumn<int>("savedMode");
        // The modes are octal, and -1 means there is no earlier file. A new file gets 0666 less
        // the umask: 022 leaves 0644 and 002 leaves 0664.
        QTest::newRow("new file, umask 022") << 022 << -1 << 0644;
        QTest::newRow("new file, umask 002") << 002 << -1 << 0664;
        // 0600 differs from the 0644 a new file would get under this umask, so a replacement that
        // lost the earlier mode would show.
        QTest::newRow("replaced file keeps its mode") << 022 << 0600 << 0600;
    }

    void savedFilesGetUsualPermissions()
    {
        QFETCH(int, umask);
        QFETCH(int, existingMode);
        QFETCH(int, savedMode);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("письмо.txt"));
        if (existingMode >= 0) {
            QVERIFY(writeFile(path, "earlier"));
            // chmod sets the exact mode, whereas the mode given at creation would depend on the
            // umask of whoever runs the test.
            QVERIFY(::chmod(QFile::encodeName(path).constData(), mode_t(existingMode)) == 0);
        }
        TForm1 form;
        form.Memo2->writeText("result");
        CommandRun run;
        {
            // The braces matter: with round brackets this line would declare a function and set no
            // mask. The block ends the mask's effect right after the save.
            Umask mask{mode_t(umask)};
            run = saveResult(form, path);
        }
        // Only the row with an earlier file brings the replace question, which the default reply
        // accepts.
        QCOMPARE(run.boxes.size(), existingMode >= 0 ? 1 : 0);
        QCOMPARE(fileBytes(path), std::string("result"));
        QCOMPARE(permissionBits(path), mode_t(savedMode));
    }
};

// Supplies main() with a QApplication, which widgets need. The .moc file is included below because
// the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TextFilesTest)
#include "TextFilesTest.moc"
