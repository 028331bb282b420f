#include "platform/userdefaults.h"

UserDefaults::UserDefaults(QObject *parent)
    : QObject(parent)
    , m_settings(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                             QStringLiteral("scriva"), QStringLiteral("scriva")))
{
}

UserDefaults::UserDefaults(const QString &filePath, QObject *parent)
    : QObject(parent)
    , m_settings(std::make_unique<QSettings>(filePath, QSettings::IniFormat))
{
}

bool UserDefaults::contains(const QString &key) const
{
    return m_settings->contains(key);
}

bool UserDefaults::boolForKey(const QString &key) const
{
    const QVariant v = m_settings->value(key);
    if (!v.isValid())
        return false;
    // Stored as text by the INI backend: "true"/"false", or a number.
    const QString text = v.toString();
    if (text == QLatin1String("true"))
        return true;
    bool ok = false;
    const double number = text.toDouble(&ok);
    return ok && number != 0.0;
}

double UserDefaults::doubleForKey(const QString &key, double fallback) const
{
    const QVariant v = m_settings->value(key);
    if (!v.isValid())
        return fallback;
    bool ok = false;
    const double number = v.toDouble(&ok);
    return ok ? number : fallback;
}

QString UserDefaults::stringForKey(const QString &key, const QString &fallback) const
{
    const QVariant v = m_settings->value(key);
    return v.isValid() ? v.toString() : fallback;
}

void UserDefaults::setBool(bool value, const QString &key)
{
    write(key, value);
}

void UserDefaults::setDouble(double value, const QString &key)
{
    write(key, value);
}

void UserDefaults::setString(const QString &value, const QString &key)
{
    write(key, value);
}

void UserDefaults::remove(const QString &key)
{
    m_settings->remove(key);
    m_settings->sync();
    Q_EMIT changed(key);
}

void UserDefaults::write(const QString &key, const QVariant &value)
{
    m_settings->setValue(key, value);
    m_settings->sync();
    Q_EMIT changed(key);
}
