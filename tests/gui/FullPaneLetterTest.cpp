// The letter of a full pane, strong or not, saved and opened again,
// decrypts to its text: Open takes a letter up to the size of a full pane's
// strong letter, while a plain text that large is still refused
// (TextFilesTest). A test of its own: four panes of 4 MiB take their time.

#include "support/BoxesWhile.h"
#include "support/Bytes.h"
#include "Unit1.h"

#include "application/ApplicationStartup.h"
#include "panes/TextPane.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// Argon2id at the default cost takes about a second; a loaded machine more.
constexpr int kDerivationTimeout = 60000;

} // namespace

class FullPaneLetterTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(application::prepareApplication(*qApp)); }

    void letterOfAFullPaneOpensAgain()
    {
        const std::string sentence = windows1251("Встречаемся в полдень у старой мельницы. ");
        std::string text;
        while (text.size() < TextPane::kCapacity)
            text += sentence;
        text.resize(TextPane::kCapacity);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        TForm1 form;
        form.Edit1->writeText(windows1251("Ёлкин дрозд: 7 зелёных кастрюль, шарф и Волга"));
        for (QAction *encrypt : {form.N25, form.N27}) {
            const QString path = dir.filePath(encrypt->objectName() + QStringLiteral(".txt"));
            form.Memo1->writeText(text);
            form.Memo2->writeText({});
            // Any notice the key-word cipher brings is answered.
            boxesWhile(form, [encrypt] { encrypt->trigger(); }, 0);
            QTRY_VERIFY_WITH_TIMEOUT(!form.Memo2->readText().empty(), kDerivationTimeout);
            QVERIFY(form.Memo2->readText().size() > TextPane::kCapacity);
            QCOMPARE(boxesWhile(form, [&form] { form.N12->trigger(); }, 0, path).boxes.size(), 0);
            form.Memo1->writeText({});
            QCOMPARE(boxesWhile(form, [&form] { form.N11->trigger(); }, 0, path).boxes.size(), 0);
            QCOMPARE(form.Memo1->readText(), form.Memo2->readText());
            form.Memo2->writeText({});
            boxesWhile(form, [&form] { form.N24->trigger(); }, 0);
            QTRY_VERIFY_WITH_TIMEOUT(form.Memo2->readText() == text, kDerivationTimeout);
        }
    }
};

QTEST_MAIN(FullPaneLetterTest)
#include "FullPaneLetterTest.moc"
