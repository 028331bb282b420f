#include "install/fontinstaller.h"

#include "platform/fontmanager.h"
#include "platform/userdefaults.h"

FontInstaller::FontInstaller(Bundle bundle, UserDefaults *userDefaults, FontManager *fontManager, QObject *parent)
    : QObject(parent)
    , m_bundle(std::move(bundle))
    , m_userDefaults(userDefaults)
    , m_fontManager(fontManager)
{
}

void FontInstaller::installPack(FontsPack pack)
{
    Q_UNUSED(pack);
}

bool FontInstaller::isInstalled(const QString &productId) const
{
    return m_userDefaults->boolForKey(productId);
}

QList<QString> FontInstaller::installedFontNames() const
{
    QList<QString> names;
    for (const FontsPack &pack : loadPacks(m_bundle))
        if (isInstalled(pack.productId))
            names += pack.fileNames();
    return names;
}
