// What the About window shows and how its frame behaves: the about text to
// the character, the fixed size and title-bar buttons, the icon, and closing
// that only hides it.

#include "AboutWindowFixture.h"

#include "panes/LineBreakLabel.h"
#include "panes/UnicodeBridge.h"

#include <QPointer>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// LF comes first, then CR. The loops below step by 2 to pass one separator, so they rely on its
// length.
const QString lfCr = QStringLiteral("\n\r");

// Compared character by character, spelling included, so a change here must go with one in the
// window. Separators stay elements of their own: a break inside a text part would be found in the
// text but not counted among the expected offsets.
const QStringList aboutParts = {
    QStringLiteral("Программа для шифрования и дешифрования вашего текста. Используется для "
                   "сохранения конфидициальности переписки пользователей."),
    lfCr,
    QStringLiteral("Программа использует семетричное шифрование. Тоесть ключевое слово слушит "
                   "паролем для текста."),
    lfCr + lfCr,
    QStringLiteral("Разработка: команда Кловерин"),
    lfCr,
    QStringLiteral("Сборка: 6 Ноября 2011 года"),
};

// The leftmost inked column of each text line a label draws, top to bottom;
// a line is a run of rows with ink.
QList<int> lineStarts(QLabel &label)
{
    // grab() renders the label itself, so the window need not be on screen.
    const QImage image = label.grab().toImage();
    const int background = qGray(label.palette().color(label.backgroundRole()).rgb());
    // Gray levels must differ by more than 96: on a white background (255) only a pixel darker
    // than 159 counts, and the pale fringe of a smoothed letter does not.
    const auto inked = [&](int x, int y) { return std::abs(qGray(image.pixel(x, y)) - background) > 96; };
    QList<int> starts;
    bool inLine = false;
    for (int y = 0; y < image.height(); ++y) {
        // Stays -1 when the row has no ink; otherwise the scan stops at the row's leftmost inked
        // pixel.
        int first = -1;
        for (int x = 0; x < image.width() && first < 0; ++x) {
            if (inked(x, y))
                first = x;
        }
        // A blank row ends the current line, so an empty text line adds no entry to the result.
        if (first < 0) {
            inLine = false;
        } else if (!inLine) {
            starts << first;
            inLine = true;
        } else {
            // Letters may reach further left in a lower row: rows starting at 12 and then 9 give 9
            // for the line.
            starts.last() = std::min(starts.last(), first);
        }
    }
    return starts;
}

} // namespace

class AboutWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init() before and cleanup() after each test function and each data row, so a
    // hidden state or position left by one does not reach the next.
    void init() { windows = std::make_unique<AboutWindowFixture>(); }
    void cleanup() { windows.reset(); }

    void creationSetsTheAboutText()
    {
        QVERIFY(windows->about->isHidden());
        QCOMPARE(windows->about->Label2->text(), aboutParts.join(QString()));
        // With Qt::AutoText the label would guess from the content whether it is rich text.
        QCOMPARE(windows->about->Label2->textFormat(), Qt::PlainText);
    }

    // The separators are LF CR, never CR LF, exactly where the parts meet,
    // and the whole text survives the trip to Windows-1251.
    void separatorsAreLfCrBetweenTheParts()
    {
        const QString text = windows->about->Label2->text();
        QList<qsizetype> expected;
        qsizetype at = 0;
        // `at` is the offset where the part begins. Parts of 10, 2, 5 and 4 characters, the second
        // and fourth being separators, give 10, 17 and 19: the double separator counts as two.
        for (const QString &part : aboutParts) {
            if (part.startsWith(lfCr)) {
                for (qsizetype i = 0; i < part.size(); i += 2)
                    expected << at + i;
            }
            at += part.size();
        }
        QList<qsizetype> found;
        for (qsizetype i = text.indexOf(lfCr); i >= 0; i = text.indexOf(lfCr, i + 2))
            found << i;
        QCOMPARE(found, expected);
        // The separators are 1 + 2 + 1 pairs. As four pairs were found above, four LF and four CR
        // in all mean that none stands outside a pair.
        QCOMPARE(text.count(u'\n'), 4);
        QCOMPARE(text.count(u'\r'), 4);

        QVERIFY(!panes::needsRepertoireFix(text));
        const std::string bytes = panes::windows1251FromQString(text);
        // One byte for each character, which lets the offsets found in the QString serve for the
        // bytes below.
        QCOMPARE(qsizetype(bytes.size()), text.size());
        for (qsizetype i : expected) {
            // Cast to int so that a failure prints a number, not a control character.
            QCOMPARE(int(bytes[i]), 10);
            QCOMPARE(int(bytes[i + 1]), 13);
        }
    }

    // Drawn, each separator is one line break and no line starts with the
    // space the toolkit would make of the CR.
    void everyLineStartsAtTheLeftEdge()
    {
        const QList<int> starts = lineStarts(*windows->about->Label2);
        QStringList shown;
        for (int start : starts)
            shown << QString::number(start);
        // Kept in a variable because constData() points into it; a failure then shows the start of
        // every line, not just the one that differs.
        const QByteArray described = "line starts: " + shown.join(u' ').toLatin1();
        // The four text parts give at least four inked lines and the empty line none; the fifth
        // has to come from word wrap.
        QVERIFY2(starts.size() >= 5, described.constData());
        // First letters leave slightly different room at their left, hence one pixel of slack.
        for (int start : starts)
            QVERIFY2(std::abs(start - starts.first()) <= 1, described.constData());
    }

    void lineBreaksOfEveryKindDrawAsOne()
    {
        LineBreakLabel label;
        label.setTextFormat(Qt::PlainText);
        label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label.setWordWrap(true);
        // lineStarts measures ink against the palette's background colour, so the label fills
        // itself with it.
        label.setAutoFillBackground(true);
        QFont font = label.font();
        // In pixels, so that the height does not follow the screen's resolution: the seven lines
        // have 160 pixels, about 22 each.
        font.setPixelSize(13);
        label.setFont(font);
        label.resize(120, 160);
        // Six letters with LF CR, CR LF, CR, LF and a double LF CR between them. Ш has an upright
        // stroke at its left over its full height, so it makes one unbroken run of rows with a
        // steady first column.
        const QString text = QStringLiteral("Ш\n\rШ\r\nШ\rШ\nШ\n\r\n\rШ");
        label.setText(text);
        // The breaks are unified for drawing only; text() still returns what was set.
        QCOMPARE(label.text(), text);
        const QList<int> starts = lineStarts(label);
        // Six, not seven: the empty line before the last letter has no ink.
        QCOMPARE(starts.size(), 6);
        // The same letter starts each line, so the columns must be equal, without slack.
        QCOMPARE(starts, QList<int>(6, starts.first()));
    }

    void shownTextMakesEachBreakOneLineFeed_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("LF CR") << "a\n\rb" << "a\nb";
        QTest::newRow("CR LF") << "a\r\nb" << "a\nb";
        QTest::newRow("lone CR and LF") << "a\rb\nc" << "a\nb\nc";
        // Pairs are taken from the left: (LF CR)(LF CR) is two breaks, whereas pairing the CR LF
        // in the middle would make three.
        QTest::newRow("LF CR twice: an empty line") << "a\n\r\n\rb" << "a\n\nb";
        QTest::newRow("LF LF") << "a\n\nb" << "a\n\nb";
        QTest::newRow("CR CR") << "a\r\rb" << "a\n\nb";
        QTest::newRow("break at both ends") << "\n\ra\r" << "\na\n";
        QTest::newRow("no break") << "abc" << "abc";
    }

    // Runs once for each row above and calls the static function directly, so nothing here depends
    // on fonts or drawing.
    void shownTextMakesEachBreakOneLineFeed()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(LineBreakLabel::shownText(text), shown);
    }

    void showingTwiceShowsTheSameText()
    {
        QVERIFY(windows->showMain());
        QStringList shown;
        for (int i = 0; i < 2; ++i)
            QVERIFY(windows->showAbout([&] { shown << windows->about->Label2->text(); }));
        // The texts are collected while the window is open, so the list's length also proves that
        // both showings took place.
        QCOMPARE(shown, QStringList({aboutParts.join(QString()), aboutParts.join(QString())}));
    }

    void frameIsFixedWithACloseButtonOnly()
    {
        QVERIFY(windows->showMain());
        QSize shownSize;
        QVERIFY(windows->showAbout([&] { shownSize = windows->about->size(); }));
        QCOMPARE(shownSize, QSize(312, 166));
        // Minimum and maximum equal to the shown size leave the user nothing to resize.
        QCOMPARE(windows->about->minimumSize(), QSize(312, 166));
        QCOMPARE(windows->about->maximumSize(), QSize(312, 166));
        QVERIFY(!windows->about->isSizeGripEnabled());

        const Qt::WindowFlags flags = windows->about->windowFlags();
        // Window types share bits (Qt::Tool contains those of Qt::Dialog), so the type is masked
        // out and compared whole; the hints below are single bits.
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));
        QCOMPARE(windows->about->windowTitle(), QStringLiteral("О программе"));
    }

    void labelsKeepTheirPlacesAndFonts()
    {
        const QLabel *heading = windows->about->Label1;
        QCOMPARE(heading->text(), QStringLiteral("Кловерин текста"));
        // Eight pixels wider than the window's 312, so the centred heading has its middle at 160,
        // not at 156.
        QCOMPARE(heading->geometry(), QRect(0, 8, 320, 23));
        QCOMPARE(heading->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        // family() returns the name asked for, so the check holds where the font is not installed.
        QCOMPARE(heading->font().family(), QStringLiteral("Courier New"));
        QCOMPARE(heading->font().pixelSize(), 21);
        QVERIFY(heading->font().bold());
        // Both colour groups, so that the heading keeps its colour when the window loses the
        // focus.
        QCOMPARE(heading->palette().color(QPalette::Active, QPalette::WindowText), QColor(0, 128, 128));
        QCOMPARE(heading->palette().color(QPalette::Inactive, QPalette::WindowText), QColor(0, 128, 128));

        const QLabel *body = windows->about->Label2;
        QCOMPARE(body->geometry(), QRect(8, 40, 289, 120));
        QVERIFY(body->wordWrap());
        QVERIFY(body->autoFillBackground());
        QCOMPARE(body->font(), windows->about->font());
        QCOMPARE(windows->about->font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(windows->about->font().pixelSize(), 11);
    }

    // Every size drawn for the icon, so that the window system need not
    // scale one picture; each size is the picture drawn for it.
    void bothWindowsCarryTheIconInEverySize()
    {
        // In ascending order, because the sorted list is compared with it element by element.
        const QList<QSize> sizes = {{16, 16}, {22, 22}, {24, 24},   {32, 32},
                                    {48, 48}, {64, 64}, {128, 128}, {256, 256}};
        for (const QWidget *window : {static_cast<QWidget *>(windows->mainWindow.get()),
                                      static_cast<QWidget *>(windows->about)}) {
            const QIcon icon = window->windowIcon();
            QVERIFY(!icon.isNull());
            QList<QSize> available = icon.availableSizes();
            // The icon's own order is not relied on. QSize has no less-than operator, and for
            // square pictures the width is enough.
            std::sort(available.begin(), available.end(),
                      [](QSize a, QSize b) { return a.width() < b.width(); });
            QCOMPARE(available, sizes);
            for (const QSize size : sizes) {
                // One arg() call fills both places of %1: 16 gives :/icons/16x16/kloverin.png.
                const QString file = QStringLiteral(":/icons/%1x%1/kloverin.png").arg(size.width());
                QCOMPARE(QImage(file).size(), size);
                // Both through a pixmap, which premultiplies the alpha.
                QCOMPARE(icon.pixmap(size).toImage(), QPixmap(file).toImage());
            }
        }
    }

    // The title-bar close button, the system menu and Alt+F4 all reach the
    // window as a close request from the window system.
    void closingOnlyHidesIt()
    {
        QVERIFY(windows->showMain());
        // A QPointer turns null when its object is destroyed, so a deletion fails the checks below
        // instead of leaving a dangling pointer.
        const QPointer<TForm2> about = windows->about;
        QVERIFY(windows->showAbout());
        QVERIFY(!about.isNull());
        QVERIFY(about->isHidden());
        QVERIFY(!about->testAttribute(Qt::WA_DeleteOnClose));
        // deleteLater() only posts an event. Delivering such events here makes a deletion
        // requested on closing happen before the pointer is checked again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!about.isNull());
        QCOMPARE(about->Label2->text(), aboutParts.join(QString()));
        QVERIFY(windows->showAbout());
    }

private:
    std::unique_ptr<AboutWindowFixture> windows;
};

// Creates the application object before the test object, so qApp exists when the fixture prepares
// it.
QTEST_MAIN(AboutWindowTest)
#include "AboutWindowTest.moc"
