#pragma once

// The window benchmarks run headless unless QT_QPA_PLATFORM says otherwise;
// called before the application is made.

#include <QByteArray>
#include <QtGlobal>

inline void headlessByDefault()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}
