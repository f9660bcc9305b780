// Pictures of both windows for the documentation: the main window with a
// Russian text and its encryption, and the About window. They go to the
// folder named by KLOVERIN_SCREENSHOT_DIR, or to screenshots/ in the build
// folder.

#include "AboutWindowFixture.h"

#include "panes/UnicodeBridge.h"

#include <QDir>
#include <QImage>
#include <QTest>

namespace {

QString screenshotFolder()
{
    return qEnvironmentVariable("KLOVERIN_SCREENSHOT_DIR", QStringLiteral(KLOVERIN_DEFAULT_SCREENSHOT_DIR));
}

} // namespace

class ReadmeScreenshots : public QObject {
    Q_OBJECT

private slots:
    void savesBothWindows()
    {
        AboutWindowFixture windows;
        QVERIFY(windows.showMain());

        TForm1 &main = *windows.mainWindow;
        main.Memo1->writeText(panes::windows1251FromQString(
            QStringLiteral("Встречаемся завтра в десять утра у старого моста.\r\n"
                           "Возьми с собой карту и фонарь.")));
        main.Edit1->writeText(panes::windows1251FromQString(QStringLiteral("клевер")));
        main.N23Click();
        QVERIFY(!main.Memo2->readText().empty());

        QImage aboutShot;
        QVERIFY(windows.showAbout([&] { aboutShot = windows.about->grab().toImage(); }));
        const QImage mainShot = main.grab().toImage();

        QVERIFY(QDir().mkpath(screenshotFolder()));
        const QDir folder(screenshotFolder());
        const struct {
            QString name;
            const QImage &image;
            QSize size;
        } shots[] = {
            {QStringLiteral("main-window.png"), mainShot, main.size()},
            {QStringLiteral("about-window.png"), aboutShot, QSize(312, 166)},
        };
        for (const auto &shot : shots) {
            const QString path = folder.filePath(shot.name);
            QVERIFY2(shot.image.save(path), qPrintable(path));
            QCOMPARE(QImage(path).size(), shot.size * shot.image.devicePixelRatio());
            qInfo("saved %s", qPrintable(path));
        }
    }
};

QTEST_MAIN(ReadmeScreenshots)
#include "ReadmeScreenshots.moc"
