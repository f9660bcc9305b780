#pragma once

// Shows the wait cursor for as long as it lives, however the command ends.

#include <QCursor>
#include <QGuiApplication>

class WaitCursor {
public:
    // Qt::BusyCursor where the window still takes clicks meanwhile.
    explicit WaitCursor(Qt::CursorShape shape = Qt::WaitCursor) { QGuiApplication::setOverrideCursor(shape); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};
