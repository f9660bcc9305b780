#pragma once

// The two windows as start-up makes them (ProgramWindows), with the steps a
// user takes to show the About window. The tests prepare the application
// first, as start-up does (ApplicationStartup).

#include "ApplicationStartup.h"
#include "ProgramWindows.h"
#include "Unit1.h"
#include "Unit2.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

struct AboutWindowFixture : ProgramWindows {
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
};
