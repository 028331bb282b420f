#pragma once

#include <QLocale>

class QCoreApplication;

// Installs the string tables (every i18n/<area>_<language>.ts, built into the
// binary) for the first of the locale's languages that has them, English when none
// has.
void installTranslations(QCoreApplication &app, const QLocale &locale = QLocale());
