/*
 * Makes Japanese the default locale and installs Qt's Japanese catalogs for the application.
 */
#include "japaneseui.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void InstallJapaneseUi(QApplication &app)
{
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char *catalog : {"qtbase_ja", "qt_ja"}) {
        auto *translator = new QTranslator(&app);
        // A catalog that does not load is skipped. installTranslator takes no ownership, so app as
        // parent keeps the translator alive.
        if (translator->load(QString::fromLatin1(catalog), folder))
            QApplication::installTranslator(translator);
        else
            delete translator;
    }
}
