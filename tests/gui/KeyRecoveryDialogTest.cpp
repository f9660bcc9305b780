// "Подобрать ключ…": the dialog's chart, the correction of a character, the
// preview, Apply and Cancel, the masking it shares with the key field, and
// its use from the keyboard.

#include "dialogs/KeyRecoveryDialog.h"
#include "letter/Letter.h"
#include "support/Bytes.h"
#include "support/CipherReference.h"
#include "support/ModalDriver.h"
#include "support/RussianTexts.h"
#include "Unit1.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include <functional>
#include <random>

namespace {

std::string plainLetter()
{
    return testsupport::windows1251Text(testsupport::kLetterUtf8, true);
}

// Runs `pick` on the menu a click or key is about to open, from inside the
// menu's own event loop.
void whenMenuOpens(std::function<void(QMenu *)> pick)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    int tries = 0;
    QObject::connect(timer, &QTimer::timeout, [timer, pick, tries]() mutable {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu && ++tries < 500)
            return;
        timer->stop();
        timer->deleteLater();
        if (menu)
            pick(menu);
    });
    timer->start();
}

QStringList menuTexts(QMenu *menu)
{
    QStringList texts;
    for (QAction *action : menu->actions())
        if (!action->isSeparator())
            texts << action->text();
    return texts;
}

std::string previewOf(const std::string &cipherText, const std::string &key)
{
    return testsupport::decrypt(cipherText.substr(0, KeyRecoveryDialog::kPreviewBytes), key);
}

// The chart marks the chosen length for the eye and for screen readers
// alike; the description is what a test can read.
bool chosenLength(const KeyRecoveryDialog &dialog, int length)
{
    const QString description = dialog.Chart->accessibleDescription();
    const bool chosen = description.startsWith(QStringLiteral("Длина ключа %1 из ").arg(length));
    if (!chosen)
        qWarning() << "chart:" << description;
    return chosen;
}

} // namespace

class KeyRecoveryDialogTest : public QObject {
    Q_OBJECT

private slots:
    void findsTheKeyAndShowsWhatItNeeds()
    {
        const std::string key = windows1251("ключик");
        const std::string cipherText = testsupport::encrypt(plainLetter(), key);
        KeyRecoveryDialog dialog(cipherText, false);
        QCOMPARE(dialog.key(), key);
        QCOMPARE(dialog.Chart->longestLength(), 64);
        QVERIFY(chosenLength(dialog, 6));
        QCOMPARE(dialog.Cells->cellCount(), 6);
        QCOMPARE(dialog.Cells->cellText(0), QStringLiteral("к"));
        QCOMPARE(dialog.Preview->readText(), previewOf(cipherText, key));
        QVERIFY(dialog.Preview->isReadOnly());
        QVERIFY2(dialog.NeedLabel->text().contains(QStringLiteral("по 7 знаков на каждый символ ключа, всего 42")),
                 qPrintable(dialog.NeedLabel->text()));
        QVERIFY(dialog.WarningLabel->isHidden());
    }

    void aTooShortTextIsWarnedOf()
    {
        const std::string cipherText = testsupport::encrypt(plainLetter().substr(0, 60), windows1251("длинныйключ"));
        KeyRecoveryDialog dialog(cipherText, false);
        QVERIFY(!dialog.WarningLabel->isHidden());
        QVERIFY(!dialog.WarningLabel->text().isEmpty());
    }

    // The colours never say more than the verdict: green only where the
    // text is long enough to be sure, nothing but grey where no key
    // explains it; the legend says which.
    void theColoursAgreeWithTheVerdict_data()
    {
        QTest::addColumn<QByteArray>("cipherText");
        QTest::addColumn<bool>("green");
        QTest::addColumn<QString>("legend");
        std::mt19937 random(3);
        const std::string letter = plainLetter();
        QTest::newRow("long enough") << QByteArray::fromStdString(testsupport::encrypt(letter, windows1251("ключик"))) << true
                                     << QStringLiteral("Зелёный — символ почти наверняка верный");
        QTest::newRow("too short") << QByteArray::fromStdString(testsupport::encrypt(letter.substr(0, 60), windows1251("длинныйключ")))
                                   << false << QStringLiteral("Текст короткий");
        QTest::newRow("random codes") << QByteArray::fromStdString(testsupport::randomCodes(random, 2000)) << false
                                      << QStringLiteral("Серый — символу нельзя верить");
    }

    void theColoursAgreeWithTheVerdict()
    {
        QFETCH(QByteArray, cipherText);
        QFETCH(bool, green);
        QFETCH(QString, legend);
        KeyRecoveryDialog dialog(cipherText.toStdString(), false);
        const QColor sure(0xC4, 0xEB, 0xC0);
        int greenCells = 0;
        for (int cell = 0; cell < dialog.Cells->cellCount(); ++cell)
            greenCells += dialog.Cells->cellColour(cell) == sure;
        QCOMPARE(greenCells > 0, green);
        QVERIFY2(dialog.LegendLabel->text().startsWith(legend), qPrintable(dialog.LegendLabel->text()));
        if (!dialog.recoveredKey().explained)
            for (int cell = 0; cell < dialog.Cells->cellCount(); ++cell)
                QCOMPARE(dialog.Cells->cellColour(cell), QColor(0xD8, 0xD8, 0xD8));
    }

    // A multiple of the chosen length is drawn apart from both the chosen
    // bar and the other lengths: the same key repeated, not a rival.
    void theChartShowsMultiplesAsTheSameKeyRepeated()
    {
        KeyRecoveryDialog dialog(testsupport::encrypt(plainLetter(), windows1251("ключик")), false);
        dialog.resize(700, 500);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QImage chart = dialog.Chart->grab().toImage();
        const qreal scale = dialog.Chart->devicePixelRatioF();
        const auto colourOf = [&](int length) {
            const QRect bar = dialog.Chart->barRect(length);
            return chart.pixelColor((QPointF(bar.center().x(), bar.bottom() - 1) * scale).toPoint());
        };
        QCOMPARE(colourOf(12), colourOf(18));
        QVERIFY(colourOf(12) != colourOf(6));
        QVERIFY(colourOf(12) != colourOf(7));
        QVERIFY(dialog.Chart->accessibleDescription().contains(QStringLiteral("кратные ей")));
        QVERIFY(dialog.ChartLabel->text().contains(QStringLiteral("кратные выбранной")));
    }

    // What the dialog says is said in a newcomer's words: no bits, no
    // cipher-text jargon, in the labels, the descriptions and a menu.
    void theWordsAreANewcomers()
    {
        KeyRecoveryDialog dialog(testsupport::encrypt(plainLetter().substr(0, 60), windows1251("длинныйключ")), false);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(!dialog.WarningLabel->isHidden());
        QStringList texts;
        for (const QLabel *label : dialog.findChildren<QLabel *>())
            texts << label->text();
        texts << dialog.Chart->accessibleDescription() << dialog.Cells->accessibleDescription();
        whenMenuOpens([&](QMenu *menu) {
            texts << menuTexts(menu);
            menu->close();
        });
        QTest::keyClick(dialog.Cells, Qt::Key_Space);
        QVERIFY(texts.join(' ').contains(QStringLiteral("раз")) || texts.join(' ').contains(QStringLiteral("вероятен")));
        for (const QString &text : texts)
            for (const QString &jargon : {QStringLiteral("бит"), QStringLiteral("шифртекст")})
                QVERIFY2(!text.contains(jargon, Qt::CaseInsensitive), qPrintable(text));
    }

    // A click on a bar, and the arrow keys on the chart, solve for that
    // length; the preview follows at once.
    void theChartChoosesTheLength()
    {
        const std::string key = windows1251("ключик");
        const std::string cipherText = testsupport::encrypt(plainLetter(), key);
        KeyRecoveryDialog dialog(cipherText, false);
        dialog.resize(700, 500);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        const QRect bar12 = dialog.Chart->barRect(12);
        QTest::mouseClick(dialog.Chart, Qt::LeftButton, {}, bar12.center());
        QVERIFY(chosenLength(dialog, 12));
        QCOMPARE(dialog.key(), key + key); // the same decryption
        QCOMPARE(dialog.Cells->cellCount(), 12);

        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(dialog.Chart));
        QTest::keyClick(dialog.Chart, Qt::Key_Left);
        QVERIFY(chosenLength(dialog, 11));
        QCOMPARE(dialog.key().size(), std::size_t(11));
        QCOMPARE(dialog.Preview->readText(), previewOf(cipherText, dialog.key()));
        QVERIFY(dialog.Preview->readText() != previewOf(cipherText, key));
        QVERIFY(dialog.Chart->accessibleDescription().contains(QStringLiteral("Длина ключа 11 из 64")));

        // A click above a short bar, in its column, counts too.
        const QRect bar5 = dialog.Chart->barRect(5);
        QVERIFY(bar5.top() > dialog.Chart->barRect(6).top() + 10);
        QTest::mouseClick(dialog.Chart, Qt::LeftButton, {}, QPoint(bar5.center().x(), bar5.top() - 5));
        QVERIFY(chosenLength(dialog, 5));
        QTest::mouseClick(dialog.Chart, Qt::LeftButton, {}, dialog.Chart->barRect(6).center());
        QCOMPARE(dialog.key(), key);
        QCOMPARE(dialog.Preview->readText(), previewOf(cipherText, key));
    }

    // A character's menu offers its best five; choosing one fixes it and the
    // others are found around it; "Подобрать снова" lets it go.
    void aCharacterIsCorrectedFromItsMenu()
    {
        const std::string key = windows1251("ключик");
        const std::string cipherText = testsupport::encrypt(plainLetter(), key);
        KeyRecoveryDialog dialog(cipherText, false);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        QStringList offered;
        keyrecovery::Code second = dialog.recoveredKey().positions[2].candidates[1].code;
        whenMenuOpens([&](QMenu *menu) {
            offered = menuTexts(menu);
            QTest::keyClick(menu, Qt::Key_2); // the access key of the second
        });
        QTest::mouseClick(dialog.Cells, Qt::LeftButton, {}, dialog.Cells->cellRect(2).center());
        QCOMPARE(offered.size(), 5);
        QVERIFY2(offered[0].startsWith(QStringLiteral("&1  «ю»")), qPrintable(offered.join('|')));
        QCOMPARE(dialog.key()[2], char(second));
        QVERIFY(dialog.recoveredKey().positions[2].fixed);
        QCOMPARE(dialog.key().substr(0, 2) + dialog.key().substr(3), windows1251("клчик"));
        QCOMPARE(dialog.Preview->readText(), previewOf(cipherText, dialog.key()));
        QVERIFY(dialog.Cells->cellColour(2) != dialog.Cells->cellColour(1));

        // From the keyboard: the current cell is the one clicked; Space
        // opens its menu, which now offers to find it again.
        dialog.Cells->setFocus();
        whenMenuOpens([&](QMenu *menu) {
            offered = menuTexts(menu);
            QTest::keyClick(menu, Qt::Key_Up); // the last item
            QTest::keyClick(menu, Qt::Key_Return);
        });
        QTest::keyClick(dialog.Cells, Qt::Key_Space);
        QCOMPARE(offered.last(), QStringLiteral("&Подобрать снова"));
        QCOMPARE(dialog.key(), key);
        QVERIFY(!dialog.recoveredKey().positions[2].fixed);

        // Another length drops what was fixed for this one.
        whenMenuOpens([](QMenu *menu) { QTest::keyClick(menu, Qt::Key_3); });
        QTest::keyClick(dialog.Cells, Qt::Key_Space);
        QVERIFY(dialog.recoveredKey().positions[2].fixed);
        dialog.Chart->setFocus();
        QTest::keyClick(dialog.Chart, Qt::Key_Right);
        QTest::keyClick(dialog.Chart, Qt::Key_Left);
        QCOMPARE(dialog.key(), key);
    }

    // The longest key on a full-HD screen, at whatever scale the run sets
    // (also 1.5 and 2, under CTest): every cell shows, and the preview keeps
    // clear of the buttons, all on the screen.
    void aLongKeyFitsTheScreen()
    {
        std::mt19937 random(64);
        const std::string key = testsupport::randomCodes(random, 64);
        std::string text;
        while (text.size() < 64 * 20)
            text += plainLetter();
        KeyRecoveryDialog dialog(testsupport::encrypt(text, key), false);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.Cells->cellCount(), 64);
        const QRect screen = dialog.screen()->availableGeometry();
        QVERIFY2(screen.contains(dialog.frameGeometry()),
                 qPrintable(QStringLiteral("%1x%2 on %3x%4")
                                .arg(dialog.frameGeometry().width())
                                .arg(dialog.frameGeometry().height())
                                .arg(screen.width())
                                .arg(screen.height())));
        const QRect cells = dialog.Cells->rect();
        for (int cell = 0; cell < dialog.Cells->cellCount(); ++cell)
            QVERIFY2(cells.contains(dialog.Cells->cellRect(cell)), qPrintable(QString::number(cell)));
        const int previewBottom = dialog.Preview->mapTo(&dialog, QPoint(0, dialog.Preview->height())).y();
        const int buttonsTop = dialog.ApplyButton->mapTo(&dialog, QPoint(0, 0)).y();
        QVERIFY2(previewBottom <= buttonsTop, qPrintable(QStringLiteral("%1 > %2").arg(previewBottom).arg(buttonsTop)));
        QVERIFY(dialog.Preview->height() >= 3 * dialog.fontMetrics().height());
        QVERIFY(dialog.Chart->height() >= dialog.Chart->minimumSizeHint().height());
    }

    void aControlCodeIsShownByItsName()
    {
        const std::string key = codes({'a', 9, 0x98, 'b', 0xFF});
        KeyRecoveryDialog dialog(testsupport::encrypt(plainLetter(), key), false);
        QCOMPARE(dialog.key(), key);
        QCOMPARE(dialog.Cells->cellText(1), QStringLiteral("TAB"));
        QCOMPARE(dialog.Cells->cellText(2), QStringLiteral("SOS"));
        QCOMPARE(dialog.Cells->cellText(4), QStringLiteral("я"));
    }

    // Through the menu: Apply puts the key into the key field, Cancel
    // leaves it; the field's masking stays as it was either way.
    void applyAndCancel_data()
    {
        QTest::addColumn<bool>("apply");
        QTest::addColumn<bool>("masked");
        QTest::addColumn<bool>("showInDialog");
        QTest::newRow("apply, masked") << true << true << false;
        QTest::newRow("apply, masked, shown in the dialog") << true << true << true;
        QTest::newRow("apply, shown") << true << false << false;
        QTest::newRow("cancel, masked") << false << true << false;
        QTest::newRow("cancel, shown") << false << false << false;
    }

    void applyAndCancel()
    {
        QFETCH(bool, apply);
        QFETCH(bool, masked);
        QFETCH(bool, showInDialog);
        const std::string key = windows1251("ключик");
        TForm1 form;
        form.show();
        form.Memo1->writeText(testsupport::encrypt(plainLetter(), key));
        form.Edit1->writeText(windows1251("старый"));
        if (form.Edit1->isMasked() != masked)
            form.Button1->click();

        ModalDriver driver;
        bool dialogMasked = false;
        QString charShown;
        QString description;
        driver.then([&](QWidget *modal) {
            auto *dialog = qobject_cast<KeyRecoveryDialog *>(modal);
            QVERIFY(dialog);
            dialogMasked = dialog->isMasked();
            charShown = dialog->Cells->cellText(0);
            dialog->Cells->setFocus();
            description = dialog->Cells->accessibleDescription();
            if (showInDialog)
                dialog->ShowButton->click();
            (apply ? dialog->ApplyButton : dialog->CancelButton)->click();
        });
        form.N26->trigger();
        QCOMPARE(driver.pending(), std::size_t(0));

        QCOMPARE(dialogMasked, masked);
        const QString maskCharacter(
            QChar(form.style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, form.Edit1)));
        QCOMPARE(charShown, masked ? maskCharacter : QStringLiteral("к"));
        QCOMPARE(description.contains(QStringLiteral("«к»")), !masked);
        QCOMPARE(form.Edit1->readText(), apply ? key : windows1251("старый"));
        QCOMPARE(form.Edit1->isMasked(), masked);
    }

    // A letter in the left pane gives its key as the cipher bytes it carries,
    // as Дешифровать reads it; a damaged one gets Дешифровать's message.
    void aLetterIsReadFirst()
    {
        const std::string key = windows1251("черёмуха");
        const std::string letterText =
            letter::writeLetter(testsupport::encrypt(plainLetter(), key), letter::LineEnd::CrLf);
        TForm1 form;
        form.show();
        form.Memo1->writeText(windows1251("Пишу тебе:\r\n") + letterText);
        ModalDriver driver;
        std::string found;
        driver.then([&found](QWidget *modal) {
            auto *dialog = qobject_cast<KeyRecoveryDialog *>(modal);
            QVERIFY(dialog);
            found = dialog->key();
            dialog->reject();
        });
        form.N26->trigger();
        QCOMPARE(found, key);

        std::string damaged = letterText;
        const std::size_t body = damaged.find('\n', damaged.find("BEGIN")) + 5;
        damaged[body] = damaged[body] == 'A' ? 'B' : 'A';
        form.Memo1->writeText(damaged);
        ModalDriver::Box box;
        driver.answerBox(box);
        form.N26->trigger();
        QVERIFY(box.seen);
        ModalDriver::Box decryptBox;
        form.Edit1->writeText(key);
        driver.answerBox(decryptBox);
        form.N24->trigger();
        QVERIFY(decryptBox.seen);
        QCOMPARE(box.text, decryptBox.text);
    }

    void theShowButtonShowsAndHides()
    {
        KeyRecoveryDialog dialog(testsupport::encrypt(plainLetter(), windows1251("ключик")), true);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(dialog.isMasked());
        // Masked, a cell's menu names no characters either.
        QStringList offered;
        whenMenuOpens([&](QMenu *menu) {
            offered = menuTexts(menu);
            menu->close();
        });
        QTest::mouseClick(dialog.Cells, Qt::LeftButton, {}, dialog.Cells->cellRect(1).center());
        QCOMPARE(offered.size(), 5);
        QVERIFY2(!offered.join('|').contains(u'«'), qPrintable(offered.join('|')));
        QCOMPARE(dialog.key(), windows1251("ключик"));
        QCOMPARE(dialog.ShowButton->text(), QStringLiteral("Пока&зать"));
        dialog.ShowButton->click();
        QVERIFY(!dialog.isMasked());
        QCOMPARE(dialog.Cells->cellText(1), QStringLiteral("л"));
        QCOMPARE(dialog.ShowButton->text(), QStringLiteral("Скр&ыть"));
        dialog.ShowButton->click();
        QVERIFY(dialog.isMasked());
        QVERIFY(dialog.Cells->cellText(1) != QStringLiteral("л"));
    }

    // As the cipher commands do: the message, then the focus in the empty
    // pane (on a desktop with a window manager: DesktopTest).
    void anEmptyTextGetsTheCipherCommandsMessage()
    {
        TForm1 form;
        form.show();
        form.Edit1->setFocus();
        ModalDriver driver;
        ModalDriver::Box box;
        driver.answerBox(box);
        form.N26->trigger();
        QVERIFY(box.seen);
        QCOMPARE(box.text, QStringLiteral("Введите текст для шифрования!"));
        QCOMPARE(form.focusWidget(), static_cast<QWidget *>(form.Memo1));
    }

    // Tab walks the dialog in reading order; each control is named for a
    // screen reader, the label's access key reaches it.
    void keyboardAndScreenReaders()
    {
        KeyRecoveryDialog dialog(testsupport::encrypt(plainLetter(), windows1251("ключик")), false);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        const QList<QWidget *> order{dialog.Chart,       dialog.Cells,       dialog.ShowButton,
                                     dialog.Preview,     dialog.ApplyButton, dialog.CancelButton};
        QCOMPARE(QApplication::focusWidget(), order[0]);
        for (qsizetype i = 1; i < order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), order[i]);
        }
        const QList<QPair<QLabel *, QWidget *>> labels{
            {dialog.ChartLabel, dialog.Chart}, {dialog.CellsLabel, dialog.Cells}, {dialog.PreviewLabel, dialog.Preview}};
        for (const auto &[label, control] : labels) {
            QCOMPARE(label->buddy(), control);
            QVERIFY(label->text().contains(u'&'));
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(control);
            QVERIFY(!iface->text(QAccessible::Name).isEmpty());
        }
        QVERIFY(dialog.Cells->accessibleDescription().contains(QStringLiteral("Символ 1 из 6: «к»")));
        QTest::keyClick(dialog.Cells, Qt::Key_End);
        QVERIFY(dialog.Cells->accessibleDescription().contains(QStringLiteral("Символ 6 из 6")));
        // Escape is Cancel.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    void screenshot()
    {
        // An artefact for review, not an assertion.
        const std::string cipherText = testsupport::encrypt(plainLetter().substr(0, 300), windows1251("подснежник"));
        KeyRecoveryDialog dialog(cipherText, false);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QString folder = QStringLiteral(SCREENSHOT_DIR);
        QDir().mkpath(folder);
        QVERIFY(dialog.grab().save(folder + QStringLiteral("/key-recovery-dialog.png")));
    }
};

QTEST_MAIN(KeyRecoveryDialogTest)
#include "KeyRecoveryDialogTest.moc"
