// The frames of both panes are whole at the display scale the test runs at
// (QT_SCALE_FACTOR, set by CTest to 1, 1.5 and 2): of the device pixel rows
// (columns) whose centres lie within a frame's one-pixel edge, one at least
// is drawn along the whole edge. Also saves the window as drawn at that
// scale.

#include "support/Bytes.h"
#include "Unit1.h"

#include <QDir>
#include <QTest>

#include <cmath>

namespace {

struct Edge {
    const char *name;
    bool horizontal;
    int at;    // the logical row or column of the one-pixel edge
    int from;  // the logical span along it, corners left out
    int to;
};

// The device rows (or columns) whose centres lie in the logical band
// [at, at + 1): one or two of them at any scale from 1 on.
QList<int> devicePixelsWithin(int at, qreal scale)
{
    QList<int> pixels;
    for (int pixel = int(std::floor(at * scale)); pixel + 0.5 < (at + 1) * scale; ++pixel) {
        if (pixel + 0.5 >= at * scale)
            pixels << pixel;
    }
    return pixels;
}

} // namespace

class PaneFramesTest : public QObject {
    Q_OBJECT

private slots:
    void bothPanesHaveWholeFrames()
    {
        TForm1 form;
        form.Memo1->writeText(windows1251("Первая строка текста\r\nвторая строка"));
        form.Edit1->writeText(windows1251("ключ"));
        form.N23Click();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const qreal scale = form.devicePixelRatioF();
        QCOMPARE(scale, qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble());

        const QImage shot = form.grab().toImage();
        QCOMPARE(shot.size(), (QSizeF(form.size()) * scale).toSize());

        const QString folder = QStringLiteral(SCREENSHOT_DIR);
        QDir().mkpath(folder);
        QVERIFY(shot.save(folder + QStringLiteral("/main-window-%1x.png").arg(scale)));

        const int background = qGray(form.palette().color(QPalette::Window).rgb());
        for (TextPane *pane : {form.Memo1, form.Memo2}) {
            const QRect frame(pane->mapTo(&form, QPoint(0, 0)), pane->size());
            const Edge edges[] = {
                {"top", true, frame.top(), frame.left() + 2, frame.right() - 2},
                {"bottom", true, frame.bottom(), frame.left() + 2, frame.right() - 2},
                {"left", false, frame.left(), frame.top() + 2, frame.bottom() - 2},
                {"right", false, frame.right(), frame.top() + 2, frame.bottom() - 2},
            };
            for (const Edge &edge : edges) {
                const QList<int> lines = devicePixelsWithin(edge.at, scale);
                QVERIFY(!lines.isEmpty());
                const int first = int(std::ceil(edge.from * scale));
                const int last = int(std::floor(edge.to * scale));
                QStringList undrawn;
                bool drawn = false;
                for (int line : lines) {
                    int missing = 0;
                    for (int along = first; along <= last; ++along) {
                        const QRgb pixel = edge.horizontal ? shot.pixel(along, line) : shot.pixel(line, along);
                        // The frame is darker than the window around it and
                        // than the white of the pane.
                        if (qGray(pixel) > background - 16)
                            ++missing;
                    }
                    drawn = drawn || missing == 0;
                    undrawn << QStringLiteral("%1 (%2 of %3 pixels missing)").arg(line).arg(missing).arg(last - first + 1);
                }
                QVERIFY2(drawn, qPrintable(QStringLiteral("%1: no whole %2 edge; device %3 %4")
                                               .arg(pane->objectName(), QLatin1String(edge.name),
                                                    QLatin1String(edge.horizontal ? "rows" : "columns"),
                                                    undrawn.join(QStringLiteral(", ")))));
            }
        }
    }
};

QTEST_MAIN(PaneFramesTest)
#include "PaneFramesTest.moc"
