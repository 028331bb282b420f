/*
 * Decides once, at construction, whether the app uses the dark appearance. It reads the Material
 * theme setting and, for System, the desktop palette. The result stays fixed for the object's
 * life.
 */
#include "platform/quick/colorscheme.h"

#include <QFile>
#include <QGuiApplication>
#include <QPalette>
#include <QSettings>

ColorScheme::ColorScheme(QObject *parent)
    : QObject(parent)
    , m_dark(darkFor(themeSetting(), systemIsDark()))
{
}

bool ColorScheme::darkFor(const QByteArray &theme, bool systemDark)
{
    // Trimming and lowering let " Dark " or "DARK" match too; an empty setting falls through to
    // light.
    const QByteArray name = theme.trimmed().toLower();
    if (name == "dark")
        return true;
    if (name == "system")
        return systemDark;
    return false;
}

QByteArray ColorScheme::themeSetting()
{
    // A non-empty environment value wins even when it names no known theme, so the file is then
    // not read.
    if (const QByteArray fromEnvironment = qgetenv("QT_QUICK_CONTROLS_MATERIAL_THEME"); !fromEnvironment.isEmpty())
        return fromEnvironment;
    // The application ships no configuration file of its own: only the one the
    // environment names counts.
    const QString path = qEnvironmentVariable("QT_QUICK_CONTROLS_CONF");
    if (path.isEmpty() || !QFile::exists(path))
        return {};
    QSettings settings(path, QSettings::IniFormat);
    return settings.value(QStringLiteral("Material/Theme")).toString().toLatin1();
}

bool ColorScheme::systemIsDark()
{
    const QColor text = QGuiApplication::palette().color(QPalette::WindowText);
    // Text lighter than mid-grey in all three channels, such as (200,200,200), counts as dark;
    // (200,100,200) does not.
    return text.red() > 128 && text.green() > 128 && text.blue() > 128;
}
