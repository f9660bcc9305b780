#pragma once

// The message boxes a command of the main window shows, answered as a user
// would, for tests that check what they say.

#include "support/ModalDriver.h"
#include "Unit1.h"

#include <QList>
#include <QString>
#include <QTest>

#include <string>

// What the boxes showed, with Memo1's text as the first came.
struct Shown {
    QList<ModalDriver::Box> boxes;
    std::string sourceAtFirstBox;
};

// The boxes shown while `act` runs and until the event loop has turned,
// each answered with OK (or a box's first button). Where `act` opens a file
// dialog, `fileDialogAnswer` is typed into it first.
template <typename Act>
Shown boxesWhile(TForm1 &form, Act act, int expected, const QString &fileDialogAnswer = {})
{
    Shown shown;
    ModalDriver driver;
    if (!fileDialogAnswer.isEmpty())
        driver.answerFileDialog(fileDialogAnswer);
    driver.answerBoxes(shown.boxes, expected + 1, QStringLiteral("OK"),
                       [&shown, &form] { shown.sourceAtFirstBox = form.Memo1->readText(); });
    act();
    // Queued work (a drop's opening, a paste's message) runs from the loop.
    // Counted by the caller: a box that never came shows there.
    static_cast<void>(QTest::qWaitFor([&driver] { return driver.pending() <= 1; }, 2000));
    QTest::qWait(50);
    return shown;
}
