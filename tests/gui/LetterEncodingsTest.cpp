// A file opened as Windows-1251 (Open's first type, the command line, a
// drop) in the encoding it really has: UTF-16 with a byte-order mark is read
// as UTF-16, a UTF-8 letter brings a question whose default (Enter) reads it
// as UTF-8, and a cipher text always opens byte for byte. UTF-16 is a file type of its
// own in Open and Save too.

#include "support/Bytes.h"
#include "support/EveryCode.h"
#include "support/FileBytes.h"
#include "support/ModalDriver.h"
#include "Unit1.h"

#include "application/ApplicationStartup.h"
#include "cipher/KeyWordCipher.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kUtf16Text = QStringLiteral("Текст, кодировка UTF-16 (*.txt)");
const QString kWindows1251Text = QStringLiteral("Текст, кодировка Windows-1251 (*.txt)");

// UTF-16 little-endian with its mark, from a UTF-8 literal.
std::string utf16Le(const QString &text)
{
    std::string bytes = "\xFF\xFE";
    for (const QChar unit : text) {
        bytes += char(unit.unicode() & 0xFF);
        bytes += char(unit.unicode() >> 8);
    }
    return bytes;
}

struct Run {
    QList<ModalDriver::Box> boxes;
    std::size_t unanswered = 0;
};

// Runs `act`, answering every box with `reply` where it offers that button
// and with its first button otherwise.
template <typename Act>
Run answeringBoxes(Act act, const QString &reply, const QString &fileName = {}, const QString &fileType = {})
{
    Run run;
    ModalDriver driver;
    if (!fileName.isEmpty())
        driver.answerFileDialog(fileName, fileType);
    driver.answerBoxes(run.boxes, 3, reply);
    act();
    run.unanswered = driver.pending();
    return run;
}

QString utf8Question(const QString &name)
{
    return QStringLiteral("Файл «%1» похож на текст в кодировке UTF-8. Открыть его как UTF-8?\n\n«Нет» откроет его "
                          "байт в байт, как текст Windows-1251 (так открывается шифрованный текст).")
        .arg(name);
}

QString replacedOne()
{
    return QStringLiteral("1 символ, которого нет в кодировке Windows-1251, заменён знаком «?».");
}

} // namespace

class LetterEncodingsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { application::prepareApplication(*qApp); }

    void fileOpensInItsRealEncoding_data()
    {
        QTest::addColumn<std::string>("bytes");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<std::string>("shown");
        QTest::addColumn<QStringList>("boxes");
        const QString name = QStringLiteral("письмо.txt");
        const std::string letter = "Привет, мир!\r\nКак дела?";
        QTest::newRow("UTF-16 LE") << utf16Le(QStringLiteral("Привет,\r\nмир 中")) << QString()
                                   << windows1251("Привет,\r\nмир ?") << QStringList{replacedOne()};
        QTest::newRow("UTF-16 BE") << std::string("\xFE\xFF\0H\0i", 6) << QString() << std::string("Hi")
                                   << QStringList{};
        QTest::newRow("UTF-16 with code 0")
            << utf16Le(QStringLiteral("ab") + QChar(0) + QStringLiteral("c")) << QString() << std::string("ab")
            << QStringList{QStringLiteral("Текст обрезан на байте 6 (счёт с нуля): там в файле код 0, которого окно "
                                          "не может показать. Остальная часть файла не открыта.")};
        QTest::newRow("UTF-8, yes") << letter << "Да" << windows1251(letter)
                                    << QStringList{utf8Question(name)};
        QTest::newRow("UTF-8, no: the bytes") << letter << "Нет" << letter << QStringList{utf8Question(name)};
        QTest::newRow("UTF-8 with mark, yes")
            << "\xEF\xBB\xBF" + std::string("Ёлка 中") << "Да" << windows1251("Ёлка ?")
            << QStringList{utf8Question(name), replacedOne()};
        QTest::newRow("Windows-1251 letter") << windows1251(letter) << QString()
                                             << windows1251(letter) << QStringList{};
        const std::string cipher =
            cipher::transform(cipher::Direction::Encrypt, windows1251(letter), windows1251("ключ"));
        QTest::newRow("cipher text") << cipher << QString() << cipher << QStringList{};
        QTest::newRow("every code") << testsupport::everyCode() << QString() << testsupport::everyCode()
                                    << QStringList{};
    }

    // The same through Open's first type and from outside (command line, drop).
    void fileOpensInItsRealEncoding()
    {
        QFETCH(std::string, bytes);
        QFETCH(QString, reply);
        QFETCH(std::string, shown);
        QFETCH(QStringList, boxes);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("письмо.txt"));
        QVERIFY(writeFile(path, bytes));
        for (const bool throughTheDialog : {true, false}) {
            TForm1 form;
            const Run run = throughTheDialog
                ? answeringBoxes([&form] { form.N11->trigger(); }, reply, path, kWindows1251Text)
                : answeringBoxes([&form, &path] { form.openFiles({path}); }, reply);
            QStringList texts;
            for (const ModalDriver::Box &box : run.boxes)
                texts << box.text;
            QCOMPARE(texts, boxes);
            QCOMPARE(form.Memo1->readText(), shown);
            if (!run.boxes.isEmpty() && run.boxes.first().text == utf8Question(QStringLiteral("письмо.txt"))) {
                QCOMPARE(run.boxes.first().buttons, (QStringList{QStringLiteral("Да"), QStringLiteral("Нет")}));
                // Read as UTF-8 unless the user says otherwise.
                QCOMPARE(run.boxes.first().defaultButton, QStringLiteral("Да"));
            }
        }
    }

    // Enter on the question, as a user in a hurry answers it.
    void enterReadsUtf8()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("письмо.txt"));
        const std::string letter = "Привет, мир!\r\nКак дела?";
        QVERIFY(writeFile(path, letter));
        TForm1 form;
        ModalDriver driver;
        QString asked;
        driver.then([&asked](QWidget *box) {
            if (auto *question = qobject_cast<QMessageBox *>(box))
                asked = question->text();
            QTest::keyClick(box, Qt::Key_Return);
        });
        form.openFiles({path});
        QCOMPARE(driver.pending(), std::size_t(0));
        QCOMPARE(asked, utf8Question(QStringLiteral("письмо.txt")));
        QCOMPARE(form.Memo1->readText(), windows1251(letter));
    }

    // Saved as Notepad's "Unicode", a result opens back to the same codes,
    // by its own type and by the first.
    void utf16SaveAndOpenKeepEveryCode()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("юникод.txt"));
        TForm1 form;
        form.Memo2->writeText(testsupport::everyCode());
        QCOMPARE(answeringBoxes([&form] { form.N12->trigger(); }, QString(), path, kUtf16Text).boxes.size(), 0);
        const std::string saved = fileBytes(path);
        QCOMPARE(saved.substr(0, 4), std::string("\xFF\xFE\x01\x00", 4));
        QCOMPARE(saved.size(), std::size_t(2 + 2 * 255));
        // "я" (255) is U+044F.
        QCOMPARE(saved.substr(saved.size() - 2), std::string("\x4F\x04"));

        for (const QString &type : {kUtf16Text, kWindows1251Text}) {
            TForm1 reader;
            const Run run = answeringBoxes([&reader] { reader.N11->trigger(); }, QString(), path, type);
            QCOMPARE(run.boxes.size(), 0);
            QCOMPARE(reader.Memo1->readText(), testsupport::everyCode());
        }
    }

    void malformedUtf16KeepsThePane()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("битый.txt"));
        // A lone high surrogate after "a".
        QVERIFY(writeFile(path, std::string("\xFF\xFE" "a\0\x3D\xD8" "b\0", 8)));
        TForm1 form;
        form.Memo1->writeText("draft");
        const Run run = answeringBoxes([&form] { form.N11->trigger(); }, QString(), path, kUtf16Text);
        QCOMPARE(run.boxes.size(), 1);
        QCOMPARE(run.boxes.first().text,
                 QStringLiteral("Файл «%1» не в кодировке UTF-16: неверная последовательность в байте 4 (счёт с нуля)")
                     .arg(QDir::toNativeSeparators(path)));
        QCOMPARE(form.Memo1->readText(), std::string("draft"));
    }
};

QTEST_MAIN(LetterEncodingsTest)
#include "LetterEncodingsTest.moc"
