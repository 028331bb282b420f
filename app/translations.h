#pragma once

#include <QLocale>

class QCoreApplication;

// Installs the string tables (every i18n/*_<language>.ts, built into the binary)
// for the locale's language, English when it has none.
void installTranslations(QCoreApplication &app, const QLocale &locale = QLocale());
