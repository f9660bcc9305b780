#pragma once

// Qt's own Russian translations, so that the standard dialogs and edit menus
// speak the program's language.

class QCoreApplication;

namespace application {

// Returns false when the translation files are not installed; the program
// then runs with Qt's English texts.
bool installRussianTranslations(QCoreApplication &application);

} // namespace application
