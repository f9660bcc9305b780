// How a file reaches a pane and leaves it, without any window: the encoding
// a file opened as Windows-1251 is read in and when the user is asked about
// it, Save's encodings, and the name Save writes.

#include "actions/PaneFileReading.h"
#include "dialogs/FileChoice.h"
#include "files/TextFileReader.h"
#include "files/TextFileWriter.h"
#include "support/FileBytes.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <string>

using codepage::TextEncoding;

namespace {

// "Привет, мир" in each encoding.
const std::string kWindows1251 = "\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0";
const std::string kUtf8 = "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82, \xD0\xBC\xD0\xB8\xD1\x80";
const std::string kUtf16 = std::string("\xFF\xFE\x1F\x04\x40\x04\x38\x04\x32\x04\x35\x04\x42\x04,\0 \0"
                                       "\x3C\x04\x38\x04\x40\x04",
                                       24);

} // namespace

Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(codepage::TextEncoding)

class PaneFilesTest : public QObject {
    Q_OBJECT

private slots:
    void readForPane_data()
    {
        QTest::addColumn<std::string>("bytes");
        QTest::addColumn<TextEncoding>("encoding");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<std::string>("text");
        QTest::addColumn<qint64>("codeZero"); // -1: none

        // A cipher text and a Windows-1251 letter open byte for byte,
        // without a question.
        QTest::newRow("windows-1251") << kWindows1251 << TextEncoding::Windows1251 << true << false << kWindows1251
                                      << qint64(-1);
        // Russian UTF-8 is read as UTF-8 only when the user says so.
        QTest::newRow("utf-8, yes") << kUtf8 << TextEncoding::Windows1251 << true << true << kWindows1251 << qint64(-1);
        QTest::newRow("utf-8, no") << kUtf8 << TextEncoding::Windows1251 << false << true << kUtf8 << qint64(-1);
        // UTF-16 with its mark leaves no doubt: no question.
        QTest::newRow("utf-16 by its mark") << kUtf16 << TextEncoding::Windows1251 << false << false << kWindows1251
                                            << qint64(-1);
        // The file type's encoding is taken as chosen, without a question.
        QTest::newRow("utf-8 chosen") << kUtf8 << TextEncoding::Utf8 << false << false << kWindows1251 << qint64(-1);
        QTest::newRow("utf-16 chosen") << kUtf16 << TextEncoding::Utf16 << false << false << kWindows1251
                                       << qint64(-1);
        // A code 0 that makes no UTF-16 is reported where it is, the text
        // given whole for the pane to cut.
        const std::string withZero = std::string("ab\0cd", 5);
        QTest::newRow("code 0") << withZero << TextEncoding::Windows1251 << true << false << withZero << qint64(2);
        // A text that begins with the magic word of a strong file is a text.
        const std::string named = "KLOVERIN " + kWindows1251;
        QTest::newRow("begins with KLOVERIN") << named << TextEncoding::Windows1251 << true << false << named
                                              << qint64(-1);
    }

    void readForPane()
    {
        QFETCH(std::string, bytes);
        QFETCH(TextEncoding, encoding);
        QFETCH(bool, answer);
        QFETCH(bool, asked);
        QFETCH(std::string, text);
        QFETCH(qint64, codeZero);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("письмо.txt"));
        QVERIFY(writeFile(path, bytes));
        bool questionAsked = false;
        bool waitCursorOverQuestion = false;
        const codepage::ConvertedText read = actions::readForPane(path, encoding, 1 << 20, [&] {
            questionAsked = true;
            waitCursorOverQuestion = QGuiApplication::overrideCursor() != nullptr;
            return answer;
        });
        QCOMPARE(questionAsked, asked);
        QVERIFY(!waitCursorOverQuestion);
        QCOMPARE(read.text, text);
        QCOMPARE(read.replaced, std::uint64_t(0));
        QCOMPARE(read.codeZeroOffset ? qint64(*read.codeZeroOffset) : qint64(-1), codeZero);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    void writeInEachEncoding_data()
    {
        QTest::addColumn<TextEncoding>("encoding");
        QTest::addColumn<std::string>("bytes");
        QTest::newRow("windows-1251") << TextEncoding::Windows1251 << kWindows1251;
        QTest::newRow("utf-8") << TextEncoding::Utf8 << kUtf8;
        QTest::newRow("utf-16 with its mark") << TextEncoding::Utf16 << kUtf16;
    }

    void writeInEachEncoding()
    {
        QFETCH(TextEncoding, encoding);
        QFETCH(std::string, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("итог.txt"));
        files::write(path, kWindows1251, encoding);
        QCOMPARE(fileBytes(path), bytes);
    }

    void saveNamesEndInTxt_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::newRow("no extension") << QStringLiteral("/tmp/письмо") << QStringLiteral("/tmp/письмо.txt");
        QTest::newRow("another extension") << QStringLiteral("/tmp/письмо.enc") << QStringLiteral("/tmp/письмо.enc.txt");
        QTest::newRow(".txt") << QStringLiteral("/tmp/письмо.txt") << QStringLiteral("/tmp/письмо.txt");
        QTest::newRow(".TXT in capitals") << QStringLiteral("/tmp/ПИСЬМО.TXT") << QStringLiteral("/tmp/ПИСЬМО.TXT");
        QTest::newRow("a folder named .txt's content") << QStringLiteral("/tmp/a.txt/b") << QStringLiteral("/tmp/a.txt/b.txt");
    }

    void saveNamesEndInTxt()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        QCOMPARE(dialogs::withTextExtension(chosen), written);
    }
};

QTEST_MAIN(PaneFilesTest)
#include "PaneFilesTest.moc"
