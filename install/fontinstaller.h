#pragma once

#include "catalog/fontspack.h"
#include "platform/bundle.h"

#include <QObject>
#include <QPointer>

class FontManager;
class UserDefaults;

// Installs whole packs through the font manager and keeps each pack's installed
// flag in the user defaults under its productId.
class FontInstaller : public QObject
{
    Q_OBJECT
public:
    FontInstaller(Bundle bundle, UserDefaults *userDefaults, FontManager *fontManager, QObject *parent = nullptr);

    // Starts installing and returns at once; the flag is written on the main queue
    // once every entry has finished, and only when every file of every entry was
    // registered. Otherwise the flag stays as it was and each failed file is logged.
    void installPack(FontsPack pack);
    [[nodiscard]] bool isInstalled(const QString &productId) const;
    // Font names (file base names) of every installed pack, in catalogue order.
    [[nodiscard]] QList<QString> installedFontNames() const;

Q_SIGNALS:
    // After the final action of an install has run; succeeded when every file of
    // every entry was registered (and the flag written).
    void installFinished(const QString &productId, bool succeeded);

private:
    Bundle m_bundle;
    QPointer<UserDefaults> m_userDefaults;
    FontManager *m_fontManager;
};
