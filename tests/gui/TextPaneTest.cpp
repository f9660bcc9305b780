// The 8-bit panes: what is written, typed, pasted or dropped comes back as
// exactly the bytes the user sees.

#include "codepage/CodeZero.h"
#include "codepage/Windows1251.h"
#include "panes/EditContextMenu.h"
#include "panes/KeyField.h"
#include "panes/TextPane.h"
#include "support/Bytes.h"
#include "support/EveryCode.h"
#include "support/Typing.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace {

// Sends Ctrl+V as a key press instead of calling a paste method, so the widget's own key handling
// is tested too. The clipboard must be filled beforehand.
void paste(QWidget *pane)
{
    QTest::keyClick(pane, Qt::Key_V, Qt::ControlModifier);
}

// Every way a text reaches a pane or the key field from outside.
enum class PanePath { PaneWrite, PlainTextPaste, PrivateFormatPaste, KeyFieldWrite, KeyFieldPaste };

// Pastes land between the brackets of "[]".
std::string pastedIntoPane()
{
    TextPane pane;
    pane.show();
    pane.setFocus();
    pane.writeText("[]");
    pane.setCursorPosition(0, 1);
    paste(&pane);
    return pane.readText();
}

// What the pane or the field holds after `text` reached it by `path`.
std::string arrived(PanePath path, const std::string &text)
{
    // The clipboard carries Unicode, so the paste paths need the Windows-1251 bytes as UTF-8
    // first. The two write paths take `text` as it is.
    const QByteArray utf8 = QByteArray::fromStdString(codepage::utf8FromWindows1251(text));
    switch (path) {
    case PanePath::PaneWrite: {
        TextPane pane;
        pane.writeText(text);
        return pane.readText();
    }
    case PanePath::PlainTextPaste:
        QApplication::clipboard()->setText(QString::fromUtf8(utf8));
        return pastedIntoPane();
    case PanePath::PrivateFormatPaste: {
        // The clipboard takes ownership of the object in setMimeData, so it is not deleted here.
        auto *mime = new QMimeData;
        mime->setData(QString::fromLatin1(TextPane::exactTextFormat), utf8);
        // A decoy: both formats are offered, and if the pane chose the plain one, this sentence
        // would turn up in the result and fail the comparison.
        mime->setText(QStringLiteral("plain text, not to be taken"));
        QApplication::clipboard()->setMimeData(mime);
        return pastedIntoPane();
    }
    case PanePath::KeyFieldWrite: {
        KeyField field;
        field.writeText(text);
        return field.readText();
    }
    case PanePath::KeyFieldPaste: {
        QApplication::clipboard()->setText(QString::fromUtf8(utf8));
        KeyField field;
        field.show();
        field.setFocus();
        field.writeText("[]");
        // The field has a single line, so its cursor position is one index, where the pane needs
        // line and index.
        field.setCursorPosition(1);
        paste(&field);
        return field.readText();
    }
    }
    // Each case returns, so this is reached only with a value outside the enumeration.
    return {};
}

// A user's one insertion of `utf8` (UTF-8, or any bytes for the panes' own
// format) into the pane or the key field, shown and focused: `way` is
// "typed", "input method", "plain-text paste", "private-format paste" or
// "drop", each to the pane or, after "key field ", to the field.
void insertBy(const QString &way, TextPane &pane, KeyField &field, const QByteArray &utf8)
{
    // The start of `way` chooses the widget and its end chooses the kind of insertion, so a new
    // way must keep that order: "key field drop" starts with the field and ends with the drop.
    const bool toField = way.startsWith(QStringLiteral("key field"));
    QWidget *target = toField ? static_cast<QWidget *>(&field) : &pane;
    // The pane is a scroll area, which gets its drag and drop events through its viewport, while
    // keys and input method events go to the pane itself. The field has no viewport and takes
    // both.
    QWidget *dropTarget = toField ? static_cast<QWidget *>(&field) : pane.viewport();
    target->show();
    // QVERIFY leaves by a plain return, which is why this helper returns nothing and the callers
    // read the result from the widgets and their signals.
    QVERIFY(QTest::qWaitForWindowExposed(target));
    target->setFocus();
    const QString text = QString::fromUtf8(utf8);
    if (way.endsWith(QStringLiteral("typed"))) {
        typeText(target, text);
        return;
    }
    // The whole text arrives in one commit event, so it counts as one insertion, whereas typing
    // makes one of each character.
    if (way.endsWith(QStringLiteral("input method"))) {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(target, &commit);
        return;
    }
    // Who frees this object depends on the branch below: the clipboard takes ownership of it, but
    // drag and drop events only point to it, so the drop branch must delete it after both events
    // are handled.
    auto *mime = new QMimeData;
    // The private format gets the raw bytes of `utf8`, not the decoded `text`, so that malformed
    // UTF-8 reaches the pane unchanged.
    if (way.endsWith(QStringLiteral("private-format paste")))
        mime->setData(QString::fromLatin1(TextPane::exactTextFormat), utf8);
    else
        mime->setText(text);
    if (way.endsWith(QStringLiteral("drop"))) {
        // The entry event must come before the drop, as in a real drag, where the widget first
        // decides whether it accepts the data.
        QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(dropTarget, &enter);
        QDropEvent drop(QPointF(2, 2), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(dropTarget, &drop);
        delete mime;
    } else {
        QApplication::clipboard()->setMimeData(mime);
        paste(target);
    }
}

} // namespace

// Lets QTest keep a PanePath in a data column and QFETCH read it back. It has to stand at global
// scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(PanePath)

class TextPaneTest : public QObject {
    Q_OBJECT

private slots:
    // QTest runs each private slot as a test, and one named like another with "_data" added
    // supplies its rows. Code 0 is left out here because a write ends there, which
    // writeStopsAtCodeZero checks.
    void everyCodeComesBack_data()
    {
        QTest::addColumn<std::string>("text");
        QTest::newRow("codes 1..255") << testsupport::everyCode();
        QTest::newRow("lone CR") << codes({'a', 13, 'b'});
        QTest::newRow("lone LF") << codes({'a', 10, 'b'});
        QTest::newRow("LF CR") << codes({'a', 10, 13, 'b'});
        // A CR LF pair followed by a CR: any conversion of line ends would change the number or
        // the order of these three bytes.
        QTest::newRow("CR LF CR") << codes({13, 10, 13});
        QTest::newRow("control codes") << codes({1, 2, 8, 9, 11, 12, 27, 31, 127});
        // 0x98 is the one code Windows-1251 assigns no character, so a plain conversion to Unicode
        // and back could lose it.
        QTest::newRow("0x98 and its neighbours") << codes({0x97, 0x98, 0x99});
        QTest::newRow("trailing CR") << codes({'x', 13});
        // A fixed seed starts the generator alike in each run, so a failing row can be repeated.
        // The five rows share the generator and so differ from one another.
        std::mt19937 random(1251);
        for (int i = 0; i < 5; ++i)
            QTest::addRow("random %d", i) << randomCodes(random, 5000);
    }

    void everyCodeComesBack()
    {
        QFETCH(std::string, text);
        TextPane pane;
        pane.writeText(text);
        QCOMPARE(pane.readText(), text);
        KeyField field;
        field.writeText(text);
        QCOMPARE(field.readText(), text);
    }

    void writeStopsAtCodeZero()
    {
        TextPane pane;
        // The length is given because a string built from the bare literal would already end at
        // the zero byte, and the pane would never see "def".
        pane.writeText(std::string("abc\0def", 7));
        QCOMPARE(pane.readText(), std::string("abc"));
        KeyField field;
        field.writeText(std::string("k\0ey", 4));
        QCOMPARE(field.readText(), std::string("k"));
    }

    void codeZeroEndsTheTextByEveryPath_data()
    {
        QTest::addColumn<PanePath>("path");
        QTest::addColumn<std::string>("text");
        QTest::addColumn<std::string>("expected");
        const struct {
            const char *name;
            PanePath path;
            // Set for the paths that paste between brackets, where the expected text must have
            // them too. "a\0b" gives "[a]" when pasted but "a" when written.
            bool pasted;
        } paths[] = {
            {"pane write", PanePath::PaneWrite, false},
            {"plain-text paste", PanePath::PlainTextPaste, true},
            {"private-format paste", PanePath::PrivateFormatPaste, true},
            {"key field write", PanePath::KeyFieldWrite, false},
            {"key field paste", PanePath::KeyFieldPaste, true},
        };
        // `kept` is what stands before the first code 0: nothing at all when the text begins with
        // it, and the whole text when there is none.
        const struct {
            std::string text;
            std::string kept;
        } texts[] = {
            {std::string("a\0b", 3), "a"},
            {std::string("\0b", 2), ""},
            {std::string("a\0b\0c", 5), "a"},
            {windows1251("ключ"), windows1251("ключ")},
        };
        for (const auto &p : paths) {
            for (const auto &t : texts) {
                // The text goes into the row name as hex, since a zero byte would end the name
                // early: "a\0b" reads "61 00 62". The four texts thus get distinct names under
                // each path.
                QTest::addRow("%s: %s", p.name, QByteArray::fromStdString(t.text).toHex(' ').constData())
                    << p.path << t.text << (p.pasted ? "[" + t.kept + "]" : t.kept);
            }
        }
    }

    void codeZeroEndsTheTextByEveryPath()
    {
        QFETCH(PanePath, path);
        QFETCH(std::string, text);
        QFETCH(std::string, expected);
        QCOMPARE(arrived(path, text), expected);
    }

    // The pane and the field tell of every cut, once per paste or drop, and
    // of nothing else.
    void cutAtCodeZeroIsSignalledOnce_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<std::string>("text");
        QTest::addColumn<int>("told");
        // Typing and input methods are not among these ways, as the signal is checked for pastes
        // and drops only.
        for (const char *way : {"plain-text paste", "private-format paste", "drop", "key field paste",
                                "key field drop"}) {
            // Two zero codes still make one cut, because everything after the first is dropped
            // together: "a" is kept and the signal comes once.
            QTest::addRow("%s, code 0 inside", way) << QString::fromLatin1(way) << std::string("a\0b\0c", 5) << 1;
            QTest::addRow("%s, code 0 first", way) << QString::fromLatin1(way) << std::string("\0b", 2) << 1;
            QTest::addRow("%s, no code 0", way) << QString::fromLatin1(way) << windows1251("ключ") << 0;
        }
    }

    void cutAtCodeZeroIsSignalledOnce()
    {
        QFETCH(QString, way);
        QFETCH(std::string, text);
        QFETCH(int, told);
        const bool toField = way.startsWith(QStringLiteral("key field"));
        TextPane pane;
        KeyField field;
        // The spies must exist before the insertion, since they record only signals sent after
        // they are made.
        QSignalSpy paneCuts(&pane, &TextPane::textCutAtCodeZero);
        QSignalSpy fieldCuts(&field, &KeyField::textCutAtCodeZero);
        insertBy(way, pane, field, QByteArray::fromStdString(codepage::utf8FromWindows1251(text)));
        QCOMPARE((toField ? fieldCuts : paneCuts).size(), told);
        // The widgets start empty, so the expected text has no brackets around it.
        const std::string kept(codepage::upToCodeZero(text));
        QCOMPARE(toField ? field.readText() : pane.readText(), kept);
    }

    // Every character that became "?" is told, with how many, once per
    // insertion (a typed character is one); the key field's too, which a
    // masked field would not show.
    void replacedCharactersAreToldOnce_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QByteArray>("utf8");
        QTest::addColumn<std::string>("kept");
        QTest::addColumn<QList<quint64>>("told");
        for (const char *place : {"", "key field "}) {
            for (const char *how : {"typed", "input method", "plain-text paste", "private-format paste", "drop"}) {
                // The field takes plain text only.
                if (*place && QByteArray(how) == "private-format paste")
                    continue;
                // Gives names such as "key field drop", which insertBy takes apart again.
                const QString way = QString::fromLatin1(place) + QString::fromLatin1(how);
                const QByteArray name = way.toLatin1();
                const bool typed = QByteArray(how) == "typed";
                // The bytes are к, ✓, a and 😀. Two of them have no code, so "к?a?" remains. Typing
                // tells 1 and 1, any other way a single 2. The emoji counts once although it takes
                // two units in a QString. The literal is split before "a" because a hex escape
                // would swallow that letter as another digit.
                QTest::addRow("%s, two", name.constData())
                    << way << QByteArray("\xD0\xBA\xE2\x9C\x93" "a\xF0\x9F\x98\x80") << windows1251("к?a?")
                    << (typed ? QList<quint64>{1, 1} : QList<quint64>{2});
                // The euro sign has a code in Windows-1251, so nothing is replaced and the list of
                // signals must be empty, not hold a zero.
                QTest::addRow("%s, all have a code", name.constData())
                    << way << QByteArray("\xD0\xBA\xE2\x82\xAC") << windows1251("к€") << QList<quint64>{};
                // The bytes are ✓, code 0 and 😀, 3 + 1 + 4 = 8, with the length given because of
                // the zero. The emoji lies behind the cut, so the count is 1, not 2.
                if (!typed && QByteArray(how) != "input method")
                    QTest::addRow("%s, only those before code 0", name.constData())
                        << way << QByteArray("\xE2\x9C\x93\0\xF0\x9F\x98\x80", 8) << std::string("?")
                        << QList<quint64>{1};
            }
        }
        // C0 can't begin a sequence, so C0 and 80 become one "?" each, while the truncated E2 82
        // becomes a single one: three in all. Only the private format can carry such bytes, as
        // plain text is already decoded.
        QTest::newRow("private-format paste, malformed UTF-8")
            << QStringLiteral("private-format paste") << QByteArray("a\xC0\x80" "b\xE2\x82") << std::string("a??b?")
            << QList<quint64>{3};
    }

    void replacedCharactersAreToldOnce()
    {
        QFETCH(QString, way);
        QFETCH(QByteArray, utf8);
        QFETCH(std::string, kept);
        QFETCH(QList<quint64>, told);
        const bool toField = way.startsWith(QStringLiteral("key field"));
        TextPane pane;
        KeyField field;
        QSignalSpy paneTold(&pane, &TextPane::charactersReplaced);
        QSignalSpy fieldTold(&field, &KeyField::charactersReplaced);
        insertBy(way, pane, field, utf8);
        QCOMPARE(toField ? field.readText() : pane.readText(), kept);
        QList<quint64> counts;
        // One entry per signal, in order, so the comparison checks both how often the widget told
        // and how many characters each time.
        for (const QList<QVariant> &signal : toField ? fieldTold : paneTold)
            counts << signal.first().toULongLong();
        QCOMPARE(counts, told);
        // The widget that was not the target must stay silent.
        QCOMPARE((toField ? paneTold : fieldTold).size(), 0);
    }

    void writingTheSameTextChangesNothing()
    {
        TextPane pane;
        pane.writeText(windows1251("один два"));
        pane.setSelection(0, 1, 0, 4);
        pane.writeText(windows1251("один два"));
        QCOMPARE(pane.selectedText(), QStringLiteral("дин"));
        pane.writeText(windows1251("три"));
        QVERIFY(!pane.hasSelectedText());
    }

    void writesLeaveNoUndoStep()
    {
        TextPane pane;
        pane.show();
        pane.setFocus();
        pane.writeText(windows1251("первый"));
        // Typing creates an undo step, so the next write must also discard earlier steps.
        // Otherwise undo would bring back text from before the write.
        QTest::keyClicks(&pane, QStringLiteral("x"));
        pane.writeText(windows1251("второй"));
        pane.undo();
        QCOMPARE(pane.readText(), windows1251("второй"));
        QVERIFY(!pane.isUndoAvailable());
    }

    void lineBreaksOfEveryKindShowAsBreaks()
    {
        TextPane pane;
        // The breaks are CR, LF, CR LF, LF and CR, five in all, and five breaks make six lines.
        pane.writeText(codes({'a', 13, 'b', 10, 'c', 13, 10, 'd', 10, 13, 'e'}));
        // CR, LF, CR LF, then LF CR which is two breaks.
        QCOMPARE(pane.lines(), 6);
        QCOMPARE(pane.wrapMode(), QsciScintilla::WrapWord);
        // Lines wrap at words, so the vertical bar is enabled and the horizontal one is off.
        QCOMPARE(pane.SendScintilla(QsciScintillaBase::SCI_GETVSCROLLBAR), 1L);
        QCOMPARE(pane.SendScintilla(QsciScintillaBase::SCI_GETHSCROLLBAR), 0L);
    }

    void longSingleLineGetsAScrollRange()
    {
        // A cipher result is often one long line that wraps over many rows.
        TextPane pane;
        pane.resize(305, 201);
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        std::mt19937 random(7);
        pane.writeText(randomCodes(random, 20000, 0xC0));
        // Wrapping may be finished only after events have run, so the range is polled while the
        // event loop turns, not read once.
        QTRY_VERIFY(pane.verticalScrollBar()->maximum() > 100);
        pane.verticalScrollBar()->setValue(pane.verticalScrollBar()->maximum());
        // Scintilla counts display rows here, not document lines, so a single long line can have a
        // first visible row above 100. This shows that moving the bar really scrolls the text.
        QVERIFY(pane.SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE) > 100);
    }

    void typedCharactersWithoutCodeBecomeQuestionMarks()
    {
        TextPane pane;
        pane.show();
        pane.setFocus();
        // The euro sign has a code and stays, while ✓ and 中 have none and become one "?" each.
        typeText(&pane, QStringLiteral("я✓b€中"));
        QCOMPARE(pane.readText(), windows1251("я?b€?"));

        KeyField field;
        field.show();
        typeText(&field, QStringLiteral("ключ✓"));
        QCOMPARE(field.readText(), windows1251("ключ?"));
        // The bytes and the displayed string are checked separately, so the user sees the same "?"
        // that readText returns.
        QCOMPARE(field.text(), QStringLiteral("ключ?"));
    }

    void pastedTextIsFittedAndEndsAtCodeZero()
    {
        // The zero is appended as a QChar of its own. The result keeps CR LF, turns ✓ and the
        // emoji into one "?" each and drops the "w" behind the zero.
        QApplication::clipboard()->setText(QStringLiteral("xy✓\r\nz😀") + QChar(0) + QStringLiteral("w"));
        TextPane pane;
        pane.show();
        pane.setFocus();
        paste(&pane);
        QCOMPARE(pane.readText(), std::string("xy?\r\nz?"));

        KeyField field;
        field.show();
        QApplication::clipboard()->setText(QStringLiteral("ключ✓"));
        paste(&field);
        QCOMPARE(field.readText(), windows1251("ключ?"));
    }

    // Any program may offer the panes' own format, with any bytes: what is
    // not UTF-8 becomes one "?" per maximal subpart, as for every reader of
    // UTF-8 in the program.
    void malformedPrivateFormatIsFitted()
    {
        auto *mime = new QMimeData;
        // C0 80 gives two marks. ED A0 80 would encode a surrogate, which UTF-8 forbids, and no
        // part of it is a valid beginning longer than one byte, so it gives three. The unfinished
        // E2 82 gives one.
        mime->setData(QString::fromLatin1(TextPane::exactTextFormat), QByteArray("a\xC0\x80" "b\xED\xA0\x80" "c\xE2\x82"));
        QApplication::clipboard()->setMimeData(mime);
        QCOMPARE(pastedIntoPane(), std::string("[a??b???c?]"));
    }

    void plainTextPasteKeepsLoneLineEnds()
    {
        // Text from another program: no line-end conversion either.
        QApplication::clipboard()->setText(QStringLiteral("a\rb\nc\n\rd"));
        TextPane pane;
        pane.show();
        pane.setFocus();
        paste(&pane);
        QCOMPARE(pane.readText(), codes({'a', 13, 'b', 10, 'c', 10, 13, 'd'}));
    }

    void copyFromResultPasteIntoSourceKeepsTheBytes_data()
    {
        QTest::addColumn<std::string>("text");
        // LF CR in the middle and a CR at the very end are the places where a conversion of line
        // ends would add or drop a byte.
        QTest::newRow("lone CR, lone LF, control codes")
            << codes({'a', 13, 'b', 10, 10, 13, 1, 9, 0x98, 127, 255, 13});
        std::mt19937 random(866);
        QTest::newRow("random result") << randomCodes(random, 3000);
    }

    void copyFromResultPasteIntoSourceKeepsTheBytes()
    {
        QFETCH(std::string, text);
        QWidget window;
        // Both panes belong to the window, which deletes them, and sharing it lets the focus move
        // from one to the other.
        auto *source = new TextPane(&window);
        auto *result = new TextPane(&window);
        window.show();
        result->writeText(text);
        result->setFocus();
        result->selectAll();
        QTest::keyClick(result, Qt::Key_C, Qt::ControlModifier);
        source->setFocus();
        paste(source);
        QCOMPARE(source->readText(), text);

        // A part of it, pasted into the middle of other text.
        source->writeText("[]");
        source->setCursorPosition(0, 1);
        result->setSelection(0, 1, 0, 3);
        result->copy();
        paste(source);
        // The expected part is read from the selection itself, so the check fits both rows
        // whatever characters stand at those indexes.
        const std::string part = windows1251(result->selectedText().toStdString());
        QCOMPARE(source->readText(), "[" + part + "]");
    }

    void contextMenuIsRussianAndPastesExactly()
    {
        TextPane pane;
        pane.writeText("abc");
        pane.selectAll();
        EditContextMenu menu(&pane);
        QStringList captions;
        // Separators are actions too, but have no caption to compare.
        for (QAction *action : menu.actions()) {
            if (!action->isSeparator())
                captions << action->text();
        }
        QCOMPARE(captions, (QStringList{"Отменить", "Вырезать", "Копировать", "Вставить", "Удалить", "Выделить всё"}));

        QApplication::clipboard()->setText(QStringLiteral("1\r2"));
        // The index counts separators as well, unlike the captions above, so adding an action or
        // separator before this one shifts it. All of "abc" is selected, so the paste replaces it.
        menu.actions().at(4)->trigger(); // Вставить
        QCOMPARE(pane.readText(), codes({'1', 13, '2'}));
    }

    void droppedTextIsFittedAndKeepsLineEnds()
    {
        TextPane pane;
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        pane.writeText("end");
        // The events hold only a pointer to this object, so it must outlive both of them. It may
        // live on the stack, as no clipboard takes it over.
        QMimeData mime;
        mime.setText(QStringLiteral("x\ry✓"));
        // A drop reaches the widget that accepted the drag's entry.
        QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pane.viewport(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pane.viewport(), &drop);
        // The drop point (2, 2) is in the top left corner, so the text lands before "end".
        QCOMPARE(pane.readText(), codes({'x', 13, 'y', '?', 'e', 'n', 'd'}));
    }

    void resultPaneKeepsItsSelectionVisibleWithoutFocus()
    {
        QWidget window;
        auto *source = new TextPane(&window);
        auto *result = new TextPane(&window);
        auto *elsewhere = new QLineEdit(&window);
        result->setHideSelection(false);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // Whether a selection shows is seen in the pixels of the unfocused pane.
        const auto selectionShows = [elsewhere](TextPane *pane) {
            pane->writeText("selected text");
            pane->setFocus();
            pane->selectAll();
            elsewhere->setFocus();
            QCoreApplication::processEvents();
            const QImage selected = pane->viewport()->grab().toImage();
            pane->setFocus();
            pane->setCursorPosition(0, 0);
            elsewhere->setFocus();
            QCoreApplication::processEvents();
            return selected != pane->viewport()->grab().toImage();
        };
        QVERIFY(selectionShows(result));
        // The source pane keeps its default and must hide its selection. This also proves that the
        // comparison can come out equal.
        QVERIFY(!selectionShows(source));
    }
};

// Creates the application object that widgets and the clipboard need, then runs the slots. The
// .moc file is included below because the Q_OBJECT class is declared in a source file, not in a
// header.
QTEST_MAIN(TextPaneTest)
#include "TextPaneTest.moc"
