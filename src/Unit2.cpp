#include "Unit2.h"

#include "application/PixelFontHeights.h"

#include <QHideEvent>

#include <algorithm>

namespace {

// The separators are LF CR, in that order, as the text has always had them.
const QString aboutText = QStringLiteral(
    "Программа для шифрования и дешифрования вашего текста. Используется для "
    "сохранения конфидициальности переписки пользователей."
    "\n\r"
    "Программа использует семетричное шифрование. Тоесть ключевое слово слушит "
    "паролем для текста."
    "\n\r\n\r"
    "Разработка: команда Кловерин"
    "\n\r"
    "Сборка: 6 Ноября 2011 года");

} // namespace

TForm2::TForm2(QWidget *parent) : QDialog(parent)
{
    setupUi(this);
    application::applyPixelFontHeights(this);
    // A fixed frame with a close button only: no minimise, maximise or
    // context-help button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    FormCreate();
}

void TForm2::FormCreate()
{
    Label2->setText(aboutText);
}

void TForm2::setVisible(bool visible)
{
    if (visible && !isVisible())
        move(lastPosition_ ? *lastPosition_ : centredOverMainWindow());
    QDialog::setVisible(visible);
}

void TForm2::hideEvent(QHideEvent *event)
{
    lastPosition_ = pos();
    QDialog::hideEvent(event);
}

// The frame's top left corner that centres this window's frame over the main
// window's frame, kept off negative screen coordinates. Before the first
// showing the window manager has not yet told the size of this window's own
// frame, so the client area stands in for it.
QPoint TForm2::centredOverMainWindow() const
{
    const QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
    if (!owner)
        return pos();
    const QRect ownerFrame = owner->frameGeometry();
    const QSize ownFrame = frameGeometry().size();
    const int x = ownerFrame.x() + (ownerFrame.width() - ownFrame.width()) / 2;
    const int y = ownerFrame.y() + (ownerFrame.height() - ownFrame.height()) / 2;
    return {std::max(0, x), std::max(0, y)};
}
