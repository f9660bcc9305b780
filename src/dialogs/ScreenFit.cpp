#include "dialogs/ScreenFit.h"

#include <QEvent>
#include <QLayout>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace dialogs {
namespace {

QMargins frameOf(const QWidget *window)
{
    const QRect outer = window->frameGeometry();
    const QRect inner = window->geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

void fit(QWidget *dialog)
{
    const QScreen *screen = dialog->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // The window manager's frame: before its first showing the dialog has
    // none known, and gets the one around its parent window.
    QMargins frame = frameOf(dialog);
    if (frame.isNull() && dialog->parentWidget())
        frame = frameOf(dialog->parentWidget()->window());
    const QSize room = area.marginsRemoved(frame).size();
    // A window's minimum is its layout's, which leaves out how much taller
    // wrapped labels are at this width: a window that small squeezed the
    // rest below their own minimum.
    QSize wanted = dialog->size();
    if (const QLayout *layout = dialog->layout(); layout && layout->hasHeightForWidth())
        wanted.setHeight(std::max(wanted.height(), layout->totalHeightForWidth(wanted.width())));
    const QSize size = wanted.boundedTo(room).expandedTo(dialog->minimumSize());
    if (size != dialog->size())
        dialog->resize(size);
    // pos() and move() place the frame's corner.
    const QSize outer = size.grownBy(frame);
    const QPoint corner(qBound(area.left(), dialog->pos().x(), area.right() + 1 - outer.width()),
                        qBound(area.top(), dialog->pos().y(), area.bottom() + 1 - outer.height()));
    if (corner != dialog->pos())
        dialog->move(corner);
}

// Fits the dialog as it is shown, with the frame it is expected to get, and
// again once the window manager has framed and placed it (the frame's
// thickness in logical pixels is rounded at fractional scales). Later moves
// are the user's own.
class Fitter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *dialog = static_cast<QWidget *>(watched);
        switch (event->type()) {
        case QEvent::Show:
            settling_ = true;
            fit(dialog);
            break;
        case QEvent::Move:
        case QEvent::Resize:
            if (settling_ && dialog->isVisible() && !frameOf(dialog).isNull()) {
                settling_ = false;
                fit(dialog);
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    bool settling_ = false;
};

} // namespace

void keepWithinScreen(QWidget *dialog)
{
    dialog->installEventFilter(new Fitter(dialog));
}

} // namespace dialogs
