#pragma once

#include "catalog/remote/cataloguesource.h"
#include "catalog/remote/filecache.h"
#include "catalog/remote/previewfetcher.h"
#include "catalog/remote/remotecatalogue.h"
#include "catalog/remote/remotepackinstall.h"
#include "install/fontinstaller.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>

#include <map>
#include <memory>

class FontManager;
class UserDefaults;

// Every remote catalogue the user has added, with what they share: the network,
// the file cache and the installs under way. What a screen needs: sources() for
// Settings > Catalogues (add, rename, remove, refresh), catalogue(id) for each
// source's packs, status and offline note, previews() for the cards' fonts,
// install()/remove() and packState() for a remote pack's card and screen.
class RemoteCatalogues : public QObject
{
    Q_OBJECT
public:
    // The setting that limits the file cache, in MiB.
    static inline const QString kCacheLimitKey = QStringLiteral("scriva.remoteCacheLimitMiB");

    // `folder` holds the catalogues' copies, the file cache and the staging
    // folders: $XDG_CACHE_HOME/<organisation>/<application>/remote by default.
    RemoteCatalogues(UserDefaults *defaults, FontManager *fontManager, QString folder = defaultFolder(),
                     NetworkOptions options = {}, QObject *parent = nullptr);
    ~RemoteCatalogues() override;

    [[nodiscard]] static QString defaultFolder();

    [[nodiscard]] CatalogueSources &sources() { return m_sources; }
    [[nodiscard]] FileCache &cache() { return m_cache; }
    // The preview fonts of the remote packs' cards on screen.
    [[nodiscard]] PreviewFetcher &previews() { return m_previews; }
    // The remote catalogue of a source, or null (the bundled one, or an unknown id).
    [[nodiscard]] RemoteCatalogue *catalogue(const QString &id) const;
    [[nodiscard]] QList<RemoteCatalogue *> catalogues() const;

    // Shows each catalogue's last verified copy, then asks every server for news.
    void start();
    void refreshAll();

    // Starts installing a pack of the catalogue, or returns the install under way;
    // the object lives until the next install of that pack or the catalogue's removal.
    RemotePackInstall *install(const QString &catalogueId, const FontsPack &pack);
    [[nodiscard]] RemotePackInstall *installOf(const QString &catalogueId, const QString &productId) const;
    // Removes an installed remote pack, as FontInstaller::removePack does.
    void remove(const QString &catalogueId, const FontsPack &pack);
    [[nodiscard]] FontInstaller::PackState packState(const QString &catalogueId, const FontsPack &pack) const;

    void setCacheLimit(qint64 bytes);

Q_SIGNALS:
    void cataloguesChanged();
    void packStateChanged(const QString &catalogueId, const QString &productId);

private:
    void syncCatalogues();
    [[nodiscard]] QString stagingRoot() const { return m_folder + QStringLiteral("/staging"); }
    [[nodiscard]] std::unique_ptr<FontInstaller> installerFor(const CatalogueSource &source, const FontsPack &pack) const;

    QPointer<UserDefaults> m_defaults;
    FontManager *m_fontManager;
    QString m_folder;
    NetworkOptions m_options;
    QNetworkAccessManager m_network;
    FileCache m_cache;
    PreviewFetcher m_previews;
    CatalogueSources m_sources;
    std::map<QString, std::unique_ptr<RemoteCatalogue>> m_catalogues;
    // By catalogue id, then productId.
    std::map<std::pair<QString, QString>, std::unique_ptr<RemotePackInstall>> m_installs;
    std::map<std::pair<QString, QString>, std::unique_ptr<FontInstaller>> m_removals;
};
