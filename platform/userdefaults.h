#pragma once

#include <QObject>
#include <QSettings>
#include <memory>

// The user's persistent key-value store. An absent key reads as the caller's
// default; every write reaches the disk before the call returns.
class UserDefaults : public QObject
{
    Q_OBJECT
public:
    // The standard store of the signed-in user.
    explicit UserDefaults(QObject *parent = nullptr);
    // A store in the given file (tests, tools).
    explicit UserDefaults(const QString &filePath, QObject *parent = nullptr);

    [[nodiscard]] bool contains(const QString &key) const;
    [[nodiscard]] bool boolForKey(const QString &key) const;
    [[nodiscard]] double doubleForKey(const QString &key, double fallback = 0.0) const;
    [[nodiscard]] QString stringForKey(const QString &key, const QString &fallback = {}) const;

    void setBool(bool value, const QString &key);
    void setDouble(double value, const QString &key);
    void setString(const QString &value, const QString &key);
    void remove(const QString &key);

    [[nodiscard]] QString fileName() const { return m_settings->fileName(); }

Q_SIGNALS:
    void changed(const QString &key);

private:
    void write(const QString &key, const QVariant &value);

    std::unique_ptr<QSettings> m_settings;
};
