/*
 * Finds each area that has string tables in the resources and installs one translator per area.
 */
#include "app/translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QSet>
#include <QTranslator>

void installTranslations(QCoreApplication &app, const QLocale &locale)
{
    const QString folder = QStringLiteral(":/i18n");
    // One table per area, named "<area>_<language>.qm".
    QSet<QString> areas;
    // For "app_fr.qm" the area is "app": only the text before the first underscore counts.
    for (const QString &table : QDir(folder).entryList({QStringLiteral("*_*.qm")}, QDir::Files))
        areas.insert(table.section(u'_', 0, 0));
    for (const QString &area : std::as_const(areas)) {
        auto *translator = new QTranslator(&app);
        const QString prefix = QStringLiteral("_");
        // The locale's languages are tried in turn, then English; a translator that loaded neither
        // is deleted rather than installed.
        if (translator->load(locale, area, prefix, folder)
            || translator->load(QLocale(QLocale::English), area, prefix, folder))
            QCoreApplication::installTranslator(translator);
        else
            delete translator;
    }
}
