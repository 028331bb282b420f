#include "app/translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>

void installTranslations(QCoreApplication &app, const QLocale &locale)
{
    const QString language = locale.language() == QLocale::French ? QStringLiteral("fr") : QStringLiteral("en");
    const QDir dir(QStringLiteral(":/i18n"));
    const QStringList tables = dir.entryList({QStringLiteral("*_") + language + QStringLiteral(".qm")}, QDir::Files);
    for (const QString &table : tables) {
        auto *translator = new QTranslator(&app);
        if (translator->load(dir.filePath(table)))
            QCoreApplication::installTranslator(translator);
        else
            delete translator;
    }
}
