// What a screen reader learns of the main window through Qt's accessibility
// interfaces: each input is named by the label above it and related to it,
// and the masked key field gives away nothing of the key word.

#include "panes/MaskedTextAnnouncements.h"
#include "support/Bytes.h"
#include "support/Typing.h"
#include "Unit1.h"

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QAccessibleTextInterface>
#include <QApplication>
#include <QClipboard>
#include <QTest>

namespace {

QAccessibleInterface *accessibleOf(QWidget *widget)
{
    return QAccessible::queryAccessibleInterface(widget);
}

// Every text an accessibility client can read from an interface or hear in
// its events, joined so that one search finds a leak anywhere in it.
QString everythingReadable(QAccessibleInterface *iface)
{
    QStringList texts;
    for (QAccessible::Text kind : {QAccessible::Name, QAccessible::Value, QAccessible::Description,
                                   QAccessible::Help, QAccessible::Accelerator})
        texts << iface->text(kind);
    if (QAccessibleTextInterface *text = iface->textInterface()) {
        const int count = text->characterCount();
        texts << text->text(0, count);
        for (int offset = 0; offset <= count; ++offset) {
            int start = 0;
            int end = 0;
            for (QAccessible::TextBoundaryType boundary :
                 {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::LineBoundary,
                  QAccessible::NoBoundary}) {
                texts << text->textAtOffset(offset, boundary, &start, &end)
                      << text->textBeforeOffset(offset, boundary, &start, &end)
                      << text->textAfterOffset(offset, boundary, &start, &end);
            }
        }
        int start = 0;
        int end = 0;
        for (int i = 0; i < text->selectionCount(); ++i) {
            text->selection(i, &start, &end);
            texts << text->text(start, end);
        }
    }
    return texts.join(u'|');
}

// Collects what the watched widget announces while the test runs; an
// accessibility bridge would pass every one of these events on to the
// screen reader.
QObject *watched = nullptr;
QStringList announced; // the texts the events carry
QStringList described; // what a client reads of the field on each event

void recordAnnouncement(QAccessibleEvent *event)
{
    if (event->object() != watched)
        return;
    switch (event->type()) {
    case QAccessible::TextInserted:
        announced << static_cast<QAccessibleTextInsertEvent *>(event)->textInserted();
        break;
    case QAccessible::TextRemoved:
        announced << static_cast<QAccessibleTextRemoveEvent *>(event)->textRemoved();
        break;
    case QAccessible::TextUpdated: {
        auto *update = static_cast<QAccessibleTextUpdateEvent *>(event);
        announced << update->textInserted() << update->textRemoved();
        break;
    }
    case QAccessible::ValueChanged:
        announced << static_cast<QAccessibleValueChangeEvent *>(event)->value().toString();
        break;
    default:
        break;
    }
    if (QAccessibleInterface *iface = event->accessibleInterface())
        described << iface->text(QAccessible::Name) << iface->text(QAccessible::Value);
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void inputIsNamedByItsLabel_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("name");
        QTest::newRow("source pane") << "Memo1" << "Label1" << QStringLiteral("Оригинальный текст");
        QTest::newRow("result pane") << "Memo2" << "Label2" << QStringLiteral("Зашифрованный текст");
        QTest::newRow("key field") << "Edit1" << "Label3" << QStringLiteral("Ключевое слово");
    }

    void inputIsNamedByItsLabel()
    {
        QFETCH(QString, input);
        QFETCH(QString, label);
        QFETCH(QString, name);
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto *inputWidget = form.findChild<QWidget *>(input);
        auto *labelWidget = form.findChild<QLabel *>(label);
        QVERIFY(inputWidget && labelWidget);
        QCOMPARE(labelWidget->buddy(), inputWidget);

        QAccessibleInterface *inputIface = accessibleOf(inputWidget);
        QAccessibleInterface *labelIface = accessibleOf(labelWidget);
        QVERIFY(inputIface && labelIface);
        QCOMPARE(inputIface->text(QAccessible::Name), name);
        QVERIFY(inputIface->editableTextInterface() || inputIface->textInterface());

        // The relation both ways: the input is labelled by the label, and
        // the label is the label for the input.
        const auto labelledBy = inputIface->relations(QAccessible::Label);
        QCOMPARE(labelledBy.size(), 1);
        QCOMPARE(labelledBy.first().first->object(), labelWidget);
        const auto labelFor = labelIface->relations(QAccessible::Labelled);
        QCOMPARE(labelFor.size(), 1);
        QCOMPARE(labelFor.first().first->object(), inputWidget);
    }

    void panesAreMultiLineAndTheKeyFieldSingleLine()
    {
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        for (QWidget *pane : {static_cast<QWidget *>(form.Memo1), static_cast<QWidget *>(form.Memo2)}) {
            const QAccessible::State state = accessibleOf(pane)->state();
            QVERIFY(state.multiLine);
            QVERIFY(!state.passwordEdit);
        }
        const QAccessible::State key = accessibleOf(form.Edit1)->state();
        QVERIFY(!key.multiLine);
        QVERIFY(key.passwordEdit); // masked from the start
    }

    // A password field is read out as a password field: its interfaces give
    // no character of the key word to an accessibility client.
    void maskedKeyWordIsNotReadable()
    {
        const QString key = QStringLiteral("тайнаKey");
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(form.Edit1->isMasked());
        form.Edit1->setFocus();
        typeText(form.Edit1, key);
        QTest::keyClick(form.Edit1, Qt::Key_Left, Qt::ShiftModifier);
        QCOMPARE(form.Edit1->readText(), windows1251(key.toStdString()));

        QAccessibleInterface *iface = accessibleOf(form.Edit1);
        QVERIFY(iface->state().passwordEdit);
        QCOMPARE(iface->role(), QAccessible::EditableText);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Ключевое слово"));
        const QString readable = everythingReadable(iface);
        for (const QChar letter : key)
            QVERIFY2(!readable.contains(letter), qPrintable(QStringLiteral("«%1» is readable").arg(letter)));

        // Shown again, the key word is on the screen, and may be read out.
        form.Button1Click();
        QVERIFY(!iface->state().passwordEdit);
        QCOMPARE(iface->textInterface()->text(0, int(key.size())), key);
    }

    // Nor is any of it in the events sent while it is typed, pasted and
    // deleted: there the key word's characters become asterisks. The
    // toolkit sends these events only while an accessibility bridge is
    // active, so this runs where CTest provides an AT-SPI bus.
    void maskedKeyWordIsNeverAnnounced()
    {
        if (!qEnvironmentVariableIsSet("KLOVERIN_ACCESSIBILITY_BUS"))
            QSKIP("needs an AT-SPI bus, as with_accessibility_bus.sh provides");
        const QString key = QStringLiteral("тайнаKey");
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY2(QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000),
                 "the accessibility bridge did not become active");
        QVERIFY(form.Edit1->isMasked());

        announced.clear();
        described.clear();
        watched = form.Edit1;
        // The recorder stands where the bridge would, behind the filter.
        QAccessible::installUpdateHandler(recordAnnouncement);
        panes::installMaskedTextAnnouncements();
        form.Edit1->setFocus();
        typeText(form.Edit1, key);
        QTest::keyClick(form.Edit1, Qt::Key_Backspace);
        form.Edit1->selectAll();
        QTest::keyClick(form.Edit1, Qt::Key_Delete);
        QApplication::clipboard()->setText(key);
        QTest::keyClick(form.Edit1, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(form.Edit1->readText(), windows1251(key.toStdString()));
        const QString whileMasked = announced.join(u'|');
        const QString readWhileMasked = described.join(u'|');

        // Shown, the field announces what it shows.
        announced.clear();
        form.Button1Click();
        typeText(form.Edit1, QStringLiteral("Д"));
        const QString whileShown = announced.join(u'|');
        QAccessible::installUpdateHandler(nullptr);
        panes::installMaskedTextAnnouncements();

        QVERIFY2(whileMasked.contains(QStringLiteral("********")), qPrintable(whileMasked));
        for (const QChar letter : key) {
            QVERIFY2(!whileMasked.contains(letter), qPrintable(QStringLiteral("«%1» is announced").arg(letter)));
            QVERIFY2(!readWhileMasked.contains(letter), qPrintable(QStringLiteral("«%1» is readable").arg(letter)));
        }
        QVERIFY2(whileShown.contains(u'Д'), qPrintable(whileShown));
    }
};

QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
