#pragma once

// The font command with a change of face, as a user makes it: a click on
// the face in the dialog's list. The face is one whose styles are named
// otherwise than the starting face's ("Book" where Liberation Mono says
// "Regular") and listed oblique first, as DejaVu Sans does. The dialog must
// show the face's upright style of normal weight, OK must give an upright
// font, and the dialog opened again must show that style, its sample text
// whole, and change nothing on OK.

#include "support/ModalDriver.h"
#include "Unit1.h"

#include <QFontDialog>
#include <QFontInfo>
#include <QLineEdit>
#include <QListView>
#include <QTest>

namespace testsupport::fontFaceChange {

inline void check(const QString &face, const QString &uprightStyle)
{
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    ModalDriver driver;
    QFont onChoosingTheFace;
    driver.then([&](QWidget *modal) {
        auto *dialog = qobject_cast<QFontDialog *>(modal);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        // The family list is the dialog's first list.
        auto *families = dialog->findChildren<QListView *>(Qt::FindDirectChildrenOnly).value(0);
        QVERIFY(families);
        const QModelIndexList found =
            families->model()->match(families->model()->index(0, 0), Qt::DisplayRole, face, 1, Qt::MatchExactly);
        QVERIFY(!found.isEmpty());
        families->scrollTo(found.first());
        QTest::mouseClick(families->viewport(), Qt::LeftButton, {}, families->visualRect(found.first()).center());
        onChoosingTheFace = dialog->currentFont();
        dialog->accept();
    });
    form.N21->trigger();
    QCOMPARE(driver.pending(), std::size_t(0));
    QCOMPARE(onChoosingTheFace.styleName(), uprightStyle);
    const QFont chosen = form.Memo1->font();
    QCOMPARE(QFontInfo(chosen).family(), face);
    QCOMPARE(QFontInfo(chosen).style(), QFont::StyleNormal);
    QCOMPARE(QFontInfo(chosen).weight(), int(QFont::Normal));

    QString shownStyle;
    QString sampleText;
    int sampleRoom = 0;
    driver.then([&](QWidget *modal) {
        auto *dialog = qobject_cast<QFontDialog *>(modal);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        shownStyle = dialog->currentFont().styleName();
        auto *sample = dialog->findChild<QLineEdit *>(QStringLiteral("qt_fontDialog_sampleEdit"));
        QVERIFY(sample);
        sampleText = sample->text();
        sampleRoom = sample->height() - sample->minimumSizeHint().height();
        dialog->accept();
    });
    form.N21->trigger();
    QCOMPARE(driver.pending(), std::size_t(0));
    QCOMPARE(shownStyle, uprightStyle);
    QCOMPARE(form.Memo1->font(), chosen);
    QCOMPARE(form.Edit1->font(), chosen);
    QVERIFY(!sampleText.isEmpty());
    QVERIFY2(sampleRoom >= 0, qPrintable(QStringLiteral("the sample is %1 pixels too low").arg(-sampleRoom)));
}

} // namespace testsupport::fontFaceChange
