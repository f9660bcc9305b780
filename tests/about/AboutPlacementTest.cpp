// Where the About window appears: the first time centred over the main
// window's frame (never at negative screen coordinates), afterwards where the
// user left it, wherever the main window has gone since.

#include "AboutWindowFixture.h"

#include <QTest>

class AboutPlacementTest : public QObject {
    Q_OBJECT

private slots:
    void firstShowingCentresOverTheMainWindow_data()
    {
        QTest::addColumn<QPoint>("mainAt");
        QTest::addColumn<bool>("clampX");
        QTest::addColumn<bool>("clampY");
        QTest::newRow("on screen") << QPoint(400, 300) << false << false;
        QTest::newRow("main window off the left edge") << QPoint(-800, 300) << true << false;
        QTest::newRow("main window off the top edge") << QPoint(400, -600) << false << true;
        QTest::newRow("main window off both edges") << QPoint(-800, -600) << true << true;
    }

    void firstShowingCentresOverTheMainWindow()
    {
        QFETCH(QPoint, mainAt);
        QFETCH(bool, clampX);
        QFETCH(bool, clampY);
        AboutWindowFixture windows;
        windows.mainWindow->move(mainAt);
        QVERIFY(windows.showMain());
        QCOMPARE(windows.mainWindow->pos(), mainAt);

        QRect aboutFrame;
        QVERIFY(windows.showAbout([&] { aboutFrame = windows.about->frameGeometry(); }));
        const QRect mainFrame = windows.mainWindow->frameGeometry();
        // Before its first showing the window cannot know its own frame's
        // size, so the centre may be off by the width of that frame.
        const int slack = (aboutFrame.width() - windows.about->width()) / 2 + 1;
        if (clampX)
            QCOMPARE(aboutFrame.x(), 0);
        else
            QVERIFY2(qAbs(aboutFrame.center().x() - mainFrame.center().x()) <= slack,
                     qPrintable(QStringLiteral("about %1, main %2").arg(aboutFrame.center().x()).arg(mainFrame.center().x())));
        if (clampY)
            QCOMPARE(aboutFrame.y(), 0);
        else
            QVERIFY2(qAbs(aboutFrame.center().y() - mainFrame.center().y()) <= slack,
                     qPrintable(QStringLiteral("about %1, main %2").arg(aboutFrame.center().y()).arg(mainFrame.center().y())));
    }

    void laterShowingsReturnWhereItWasClosed()
    {
        AboutWindowFixture windows;
        windows.mainWindow->move(200, 150);
        QVERIFY(windows.showMain());

        QPoint firstAt;
        QVERIFY(windows.showAbout([&] {
            firstAt = windows.about->pos();
            windows.about->move(37, 410);
        }));
        QVERIFY(firstAt != QPoint(37, 410));

        windows.mainWindow->move(420, 20);
        QPoint secondAt;
        QVERIFY(windows.showAbout([&] { secondAt = windows.about->pos(); }));
        QCOMPARE(secondAt, QPoint(37, 410));

        // Left where it was put again: not re-centred on the way.
        windows.mainWindow->move(0, 0);
        QPoint thirdAt;
        QVERIFY(windows.showAbout([&] { thirdAt = windows.about->pos(); }));
        QCOMPARE(thirdAt, QPoint(37, 410));
    }
};

QTEST_MAIN(AboutPlacementTest)
#include "AboutPlacementTest.moc"
