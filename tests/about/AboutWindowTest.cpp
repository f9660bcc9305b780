// What the About window shows and how its frame behaves: the about text to
// the character, the fixed size and title-bar buttons, the icon, and closing
// that only hides it.

#include "AboutWindowFixture.h"

#include "UnicodeBridge.h"

#include <QPointer>
#include <QTest>

#include <string>

namespace {

const QString lfCr = QStringLiteral("\n\r");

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

} // namespace

class AboutWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        AboutWindowFixture::useApplicationIcon();
        windows = std::make_unique<AboutWindowFixture>();
    }
    void cleanup() { windows.reset(); }

    void creationSetsTheAboutText()
    {
        QVERIFY(windows->about->isHidden());
        QCOMPARE(windows->about->Label2->text(), aboutParts.join(QString()));
        QCOMPARE(windows->about->Label2->textFormat(), Qt::PlainText);
    }

    // The separators are LF CR, never CR LF, exactly where the parts meet,
    // and the whole text survives the trip to Windows-1251.
    void separatorsAreLfCrBetweenTheParts()
    {
        const QString text = windows->about->Label2->text();
        QList<qsizetype> expected;
        qsizetype at = 0;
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
        QCOMPARE(text.count(u'\n'), 4);
        QCOMPARE(text.count(u'\r'), 4);

        QVERIFY(!UnicodeBridge::needsRepertoireFix(text));
        const std::string bytes = UnicodeBridge::windows1251FromQString(text);
        QCOMPARE(qsizetype(bytes.size()), text.size());
        for (qsizetype i : expected) {
            QCOMPARE(int(bytes[i]), 10);
            QCOMPARE(int(bytes[i + 1]), 13);
        }
    }

    void showingTwiceShowsTheSameText()
    {
        QVERIFY(windows->showMain());
        QStringList shown;
        for (int i = 0; i < 2; ++i)
            QVERIFY(windows->showAbout([&] { shown << windows->about->Label2->text(); }));
        QCOMPARE(shown, QStringList({aboutParts.join(QString()), aboutParts.join(QString())}));
    }

    void frameIsFixedWithACloseButtonOnly()
    {
        QVERIFY(windows->showMain());
        QSize shownSize;
        QVERIFY(windows->showAbout([&] { shownSize = windows->about->size(); }));
        QCOMPARE(shownSize, QSize(312, 166));
        QCOMPARE(windows->about->minimumSize(), QSize(312, 166));
        QCOMPARE(windows->about->maximumSize(), QSize(312, 166));
        QVERIFY(!windows->about->isSizeGripEnabled());

        const Qt::WindowFlags flags = windows->about->windowFlags();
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
        QCOMPARE(heading->geometry(), QRect(0, 8, 320, 23));
        QCOMPARE(heading->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QCOMPARE(heading->font().family(), QStringLiteral("Courier New"));
        QCOMPARE(heading->font().pixelSize(), 21);
        QVERIFY(heading->font().bold());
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

    void bothWindowsCarryTheIcon()
    {
        QCOMPARE(QImage(QStringLiteral(":/icons/kloverin.png")).size(), QSize(32, 32));
        for (const QWidget *window : {static_cast<QWidget *>(windows->main.get()),
                                      static_cast<QWidget *>(windows->about)}) {
            const QIcon icon = window->windowIcon();
            QVERIFY(!icon.isNull());
            QCOMPARE(icon.actualSize(QSize(32, 32)), QSize(32, 32));
            QCOMPARE(icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32),
                     QImage(QStringLiteral(":/icons/kloverin.png")).convertToFormat(QImage::Format_ARGB32));
        }
    }

    // The title-bar close button, the system menu and Alt+F4 all reach the
    // window as a close request from the window system.
    void closingOnlyHidesIt()
    {
        QVERIFY(windows->showMain());
        const QPointer<TForm2> about = windows->about;
        QVERIFY(windows->showAbout());
        QVERIFY(!about.isNull());
        QVERIFY(about->isHidden());
        QVERIFY(!about->testAttribute(Qt::WA_DeleteOnClose));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!about.isNull());
        QCOMPARE(about->Label2->text(), aboutParts.join(QString()));
        QVERIFY(windows->showAbout());
    }

private:
    std::unique_ptr<AboutWindowFixture> windows;
};

QTEST_MAIN(AboutWindowTest)
#include "AboutWindowTest.moc"
