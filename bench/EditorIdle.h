#pragma once

// Waiting until an editing component has shown what it was given, for the
// window benchmarks. The component leaves part of its word wrapping to idle
// time, run from a zero-interval timer of an internal object outside the
// widget tree; IdleTimers finds such timers as they fire, so that a
// benchmark can wait for them to run out.

#include <Qsci/qsciscintilla.h>

#include <QCoreApplication>
#include <QList>
#include <QPointer>
#include <QTimer>

#include <algorithm>

class IdleTimers : public QObject {
public:
    IdleTimers() { QCoreApplication::instance()->installEventFilter(this); }

    bool anyActive() const
    {
        return std::any_of(timers_.begin(), timers_.end(),
                           [](const QPointer<QTimer> &timer) { return timer && timer->isActive(); });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Timer) {
            auto *timer = qobject_cast<QTimer *>(watched);
            if (timer && timer->interval() == 0 && timer->parent() && timer->parent()->inherits("QsciScintillaQt")
                && !timers_.contains(timer))
                timers_.append(timer);
        }
        return false;
    }

private:
    QList<QPointer<QTimer>> timers_;
};

// Posted events handled and the viewport painted at once.
inline void showNow(QsciScintilla &editor)
{
    QCoreApplication::processEvents();
    editor.viewport()->repaint();
}

// The idle work run to its end, then painted again.
inline void settle(QsciScintilla &editor, const IdleTimers &idle)
{
    if (!idle.anyActive())
        return;
    while (idle.anyActive())
        QCoreApplication::processEvents();
    editor.viewport()->repaint();
}

inline void showCompletely(QsciScintilla &editor, const IdleTimers &idle)
{
    showNow(editor);
    settle(editor, idle);
}
