#pragma once

// Window layouts give font heights in pixels, which Designer files cannot
// hold: a control carries them as the dynamic property "pixelFontHeight",
// and this turns them into the control's font.

class QWidget;

namespace application {

void applyPixelFontHeights(QWidget *root);

} // namespace application
