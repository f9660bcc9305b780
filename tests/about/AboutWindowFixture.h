#pragma once

// The two windows as start-up makes them: the main window, then the hidden
// About window that it owns, under the application-wide icon.

#include "ApplicationIcon.h"
#include "Unit1.h"
#include "Unit2.h"

#include <QApplication>
#include <QIcon>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <memory>

struct AboutWindowFixture {
    AboutWindowFixture()
        : main(std::make_unique<TForm1>()), about(new TForm2(main.get()))
    {
        main->setAboutWindow(about);
    }

    static void useApplicationIcon()
    {
        QApplication::setWindowIcon(applicationIcon());
    }

    bool showMain()
    {
        main->show();
        return QTest::qWaitForWindowExposed(main.get());
    }

    // Chooses Help > About; `whileOpen` runs from the event loop once the
    // About window is up, and then the window is closed the way its title-bar
    // close button does it. False when the window never showed or stayed open.
    bool showAbout(const std::function<void()> &whileOpen = {})
    {
        bool seenOpen = false;
        QTimer::singleShot(0, about, [this, &seenOpen, &whileOpen] {
            if (!about->isVisible() || !QTest::qWaitForWindowExposed(about))
                return;
            seenOpen = true;
            if (whileOpen)
                whileOpen();
            about->windowHandle()->close();
        });
        main->N31Click();
        // Returns at once if the window were not modal: wait for the checks.
        return QTest::qWaitFor([&] { return seenOpen && about->isHidden(); }, 5000);
    }

    std::unique_ptr<TForm1> main;
    TForm2 *about; // owned by main
};
