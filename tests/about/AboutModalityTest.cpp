// While the About window is open the main window takes no input; once it is
// closed, the very same input works. The input goes in through the window
// system's path (QTest's QWindow overloads), the only one that modality
// filters, as a user's keys and clicks do.

#include "AboutWindowFixture.h"

#include <QMenu>
#include <QTest>

#include <string>

namespace {

// What a user's keys and clicks on the main window changed.
struct MainWindowResponse {
    std::string typedIntoMemo1;
    bool buttonToggled = false;
    bool menuOpened = false;
};

QPoint inWindow(const QWidget *widget, const QPoint &point)
{
    return widget->mapTo(widget->window(), point);
}

// Types into the source pane, clicks the masking button, clicks the "Справка"
// menu title; reports what changed and puts the window back as it was.
MainWindowResponse pokeMainWindow(TForm1 &main)
{
    QWindow *window = main.windowHandle();
    const QString caption = main.Button1->text();
    main.Memo1->writeText({});
    for (char key : std::string("key"))
        QTest::keyClick(window, key);

    QTest::mouseClick(window, Qt::LeftButton, {}, inWindow(main.Button1, main.Button1->rect().center()));

    const QRect title = main.MainMenu1->actionGeometry(main.N3->menuAction());
    QTest::mouseClick(window, Qt::LeftButton, {}, inWindow(main.MainMenu1, title.center()));

    const MainWindowResponse response{main.Memo1->readText(), main.Button1->text() != caption,
                                      main.N3->isVisible()};
    if (response.menuOpened)
        main.N3->close();
    if (response.buttonToggled)
        main.Button1Click();
    main.Memo1->writeText({});
    main.Memo1->setFocus();
    return response;
}

} // namespace

class AboutModalityTest : public QObject {
    Q_OBJECT

private slots:
    void mainWindowTakesInputOnlyWhileAboutIsClosed()
    {
        AboutWindowFixture windows;
        QVERIFY(windows.showMain());
        windows.mainWindow->activateWindow();
        windows.mainWindow->Memo1->setFocus();

        QWidget *modal = nullptr;
        MainWindowResponse whileOpen;
        QVERIFY(windows.showAbout([&] {
            modal = QApplication::activeModalWidget();
            whileOpen = pokeMainWindow(*windows.mainWindow);
        }));
        QCOMPARE(whileOpen.typedIntoMemo1, std::string());
        QVERIFY(!whileOpen.buttonToggled);
        QVERIFY(!whileOpen.menuOpened);
        QCOMPARE(modal, windows.about);

        const MainWindowResponse afterClose = pokeMainWindow(*windows.mainWindow);
        QCOMPARE(afterClose.typedIntoMemo1, std::string("key"));
        QVERIFY(afterClose.buttonToggled);
        QVERIFY(afterClose.menuOpened);
    }
};

QTEST_MAIN(AboutModalityTest)
#include "AboutModalityTest.moc"
