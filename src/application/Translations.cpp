/*
 * Loads the qtbase catalogue from Qt's translations folder and installs it application-wide.
 */
#include "application/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace application {

bool installRussianTranslations(QCoreApplication &application)
{
    // The application owns the translator, which must outlive this call because installing it does
    // not copy it.
    auto *translator = new QTranslator(&application);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"),
                          QStringLiteral("_"), folder)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

} // namespace application
