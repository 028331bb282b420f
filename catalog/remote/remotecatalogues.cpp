/*
 * Keeps one RemoteCatalogue for each non-bundled source in CatalogueSources, and rebuilds that set
 * whenever the sources change. It also owns what the catalogues share: a network manager, a
 * size-limited file cache, a preview fetcher and staging folders under m_folder. Installs run as
 * RemotePackInstall objects, stored by (catalogue id, productId). Removals and state queries build
 * a FontInstaller over the pack's staging folder, with the pack keyed by CatalogueSource::packKey.
 * Pack changes are reported through packStateChanged, and changes to the set of catalogues through
 * cataloguesChanged.
 */
#include "catalog/remote/remotecatalogues.h"

#include "fonts/fontmanager.h"
#include "platform/userdefaults.h"

#include <QDir>
#include <QNetworkProxyFactory>
#include <QStandardPaths>

// The cache limit is stored in MiB as a double, and shifting left by 20 turns it into bytes: 512
// MiB gives 536870912. Without defaults or without the setting, FileCache::kDefaultLimit applies.
// m_cache is built from m_folder, and m_previews from m_network and m_cache, so these members must
// stay declared in that order.
RemoteCatalogues::RemoteCatalogues(UserDefaults *defaults, FontManager *fontManager, QString folder,
                                   NetworkOptions options, QObject *parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_fontManager(fontManager)
    , m_folder(std::move(folder))
    , m_options(std::move(options))
    , m_cache(m_folder + QStringLiteral("/cache"),
              defaults && defaults->contains(kCacheLimitKey)
                  ? qint64(defaults->doubleForKey(kCacheLimitKey)) << 20
                  : FileCache::kDefaultLimit)
    , m_previews(&m_network, &m_cache, m_options)
    , m_sources(defaults)
{
    // The system's proxy settings, and on Linux those of the environment.
    QNetworkProxyFactory::setUseSystemConfiguration(true);
    // Every later edit to the sources resyncs the catalogues; the first sync runs here directly.
    connect(&m_sources, &CatalogueSources::sourcesChanged, this, &RemoteCatalogues::syncCatalogues);
    syncCatalogues();
}

RemoteCatalogues::~RemoteCatalogues() = default;

QString RemoteCatalogues::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/remote");
}

// Bundled sources never get an entry, so they return null just as unknown ids do.
RemoteCatalogue *RemoteCatalogues::catalogue(const QString &id) const
{
    const auto it = m_catalogues.find(id);
    return it == m_catalogues.end() ? nullptr : it->second.get();
}

QList<RemoteCatalogue *> RemoteCatalogues::catalogues() const
{
    // In the order the user added them.
    QList<RemoteCatalogue *> list;
    // Walks the sources rather than the map, since the map is sorted by id; sources without a
    // catalogue, such as the bundled one, are skipped.
    for (const CatalogueSource &source : m_sources.sources())
        if (RemoteCatalogue *remote = catalogue(source.id))
            list.append(remote);
    return list;
}

void RemoteCatalogues::start()
{
    for (RemoteCatalogue *remote : catalogues())
        remote->loadSaved();
    refreshAll();
}

void RemoteCatalogues::refreshAll()
{
    for (RemoteCatalogue *remote : catalogues())
        remote->refresh();
}

// Works in two passes: it first builds a catalogue for each non-bundled source whose stored source
// differs or is missing, then deletes every entry whose id is no longer in ids.
void RemoteCatalogues::syncCatalogues()
{
    bool changed = false;
    QStringList ids;
    for (const CatalogueSource &source : m_sources.sources()) {
        if (source.isBundled())
            continue;
        ids.append(source.id);
        auto it = m_catalogues.find(source.id);
        // An unchanged source keeps its existing catalogue and that catalogue's state.
        if (it != m_catalogues.end() && it->second->source() == source)
            continue;
        // New, or renamed: a renamed source keeps its copy on disk (named by id).
        auto remote = std::make_unique<RemoteCatalogue>(source, m_folder + QStringLiteral("/catalogues/") + source.id,
                                                        &m_network, m_options);
        remote->loadSaved();
        // Only a brand-new id is refreshed at once; a changed source under a known id only reloads
        // its saved copy.
        if (it == m_catalogues.end())
            remote->refresh();
        // Assigning destroys any previous catalogue with this id.
        m_catalogues[source.id] = std::move(remote);
        changed = true;
    }
    for (auto it = m_catalogues.begin(); it != m_catalogues.end();) {
        if (ids.contains(it->first)) {
            ++it;
            continue;
        }
        // A removed catalogue's copy goes; fonts installed from it stay installed.
        QDir(m_folder + QStringLiteral("/catalogues/") + it->first).removeRecursively();
        // Drops every install object of this catalogue, matched on the catalogue id half of the
        // key.
        std::erase_if(m_installs, [&](const auto &install) { return install.first.first == it->first; });
        // erase returns the following entry, which keeps the loop valid while entries are removed.
        it = m_catalogues.erase(it);
        changed = true;
    }
    if (changed)
        Q_EMIT cataloguesChanged();
}

// Returns null for an unknown or bundled id. An install of the same pack that is still Downloading
// or Installing is returned as is. Any other earlier install is replaced, and destroyed once the
// new one takes its key.
RemotePackInstall *RemoteCatalogues::install(const QString &catalogueId, const FontsPack &pack)
{
    RemoteCatalogue *remote = catalogue(catalogueId);
    if (!remote)
        return nullptr;
    const std::pair key{catalogueId, pack.productId};
    if (RemotePackInstall *running = installOf(catalogueId, pack.productId);
        running && (running->status() == RemotePackInstall::Status::Downloading
                    || running->status() == RemotePackInstall::Status::Installing))
        return running;
    auto install = std::make_unique<RemotePackInstall>(
        remote, pack,
        RemotePackInstall::Services{&m_network, &m_cache, m_defaults, m_fontManager, stagingRoot(), m_options});
    // The key is captured by value, so the signal names this pack even after the map changes.
    connect(install.get(), &RemotePackInstall::finished, this,
            [this, key] { Q_EMIT packStateChanged(key.first, key.second); });
    RemotePackInstall *started = install.get();
    m_installs[key] = std::move(install);
    // Started only after it is stored, so installOf already finds it while start() emits,
    // including when an empty pack goes straight to install().
    started->start();
    return started;
}

RemotePackInstall *RemoteCatalogues::installOf(const QString &catalogueId, const QString &productId) const
{
    const auto it = m_installs.find({catalogueId, productId});
    return it == m_installs.end() ? nullptr : it->second.get();
}

// A fresh FontInstaller over the staging folder that RemotePackInstall fills, named from the
// digest of source.packKey(productId).
std::unique_ptr<FontInstaller> RemoteCatalogues::installerFor(const CatalogueSource &source, const FontsPack &pack) const
{
    const QString folder = RemotePackInstall::stagingFolder(stagingRoot(), source.packKey(pack.productId));
    return std::make_unique<FontInstaller>(Bundle(folder), m_defaults, m_fontManager);
}

// Unknown or bundled ids do nothing. The installer is kept in m_removals so that it lives past
// this call; a second removal of the same pack replaces and destroys the earlier one.
void RemoteCatalogues::remove(const QString &catalogueId, const FontsPack &pack)
{
    const std::optional<CatalogueSource> source = m_sources.source(catalogueId);
    if (!source || source->isBundled())
        return;
    const std::pair key{catalogueId, pack.productId};
    std::unique_ptr<FontInstaller> installer = installerFor(*source, pack);
    connect(installer.get(), &FontInstaller::removeFinished, this, [this, key] {
        Q_EMIT packStateChanged(key.first, key.second);
    });
    // Like install, this passes the pack with its productId replaced by its key, so both name the
    // same pack.
    installer->removePack(RemotePackInstall::keyedPack(*source, pack));
    m_removals[key] = std::move(installer);
}

// Unknown or bundled ids report NotInstalled. Otherwise a temporary installer reads the state of
// the keyed pack from its staging folder.
FontInstaller::PackState RemoteCatalogues::packState(const QString &catalogueId, const FontsPack &pack) const
{
    const std::optional<CatalogueSource> source = m_sources.source(catalogueId);
    if (!source || source->isBundled())
        return FontInstaller::PackState::NotInstalled;
    return installerFor(*source, pack)->packState(RemotePackInstall::keyedPack(*source, pack));
}

// The limit is saved back in whole MiB: 1572864 bytes (1.5 MiB) is saved as 1, because the shift
// drops the remainder.
void RemoteCatalogues::setCacheLimit(qint64 bytes)
{
    m_cache.setLimit(bytes);
    if (m_defaults)
        m_defaults->setDouble(double(bytes >> 20), kCacheLimitKey);
}
