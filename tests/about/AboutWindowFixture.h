#pragma once

// The program as start-up makes it: the application prepared, then the two
// windows (StartupForms); with the steps a user takes to show the About
// window.

#include "application/ApplicationStartup.h"
#include "StartupForms.h"
#include "Unit1.h"
#include "Unit2.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

// Before the windows, as in start-up; once per process, as the program does
// it once.
struct PreparedApplication {
    PreparedApplication()
    {
        [[maybe_unused]] static const bool translated = application::prepareApplication(*qApp);
    }
};

struct AboutWindowFixture : PreparedApplication, StartupForms {
    bool showMain()
    {
        mainWindow->show();
        return QTest::qWaitForWindowExposed(mainWindow.get());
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
        mainWindow->N31Click();
        // Returns at once if the window were not modal: wait for the checks.
        return QTest::qWaitFor([&] { return seenOpen && about->isHidden(); }, 5000);
    }
};
