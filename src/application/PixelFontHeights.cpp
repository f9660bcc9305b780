/*
 * Sets font sizes through a widget tree, the root first and then its descendants at every depth.
 */
#include "application/PixelFontHeights.h"

#include <QWidget>

namespace application {
namespace {

void applyTo(QWidget *widget)
{
    const QVariant height = widget->property("pixelFontHeight");
    if (!height.isValid())
        return;
    // Changing a copy of the current font keeps its family and weight.
    QFont font = widget->font();
    font.setPixelSize(height.toInt());
    widget->setFont(font);
}

} // namespace

void applyPixelFontHeights(QWidget *root)
{
    applyTo(root);
    const auto children = root->findChildren<QWidget *>();
    for (QWidget *child : children)
        applyTo(child);
}

} // namespace application
