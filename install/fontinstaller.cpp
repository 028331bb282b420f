#include "install/fontinstaller.h"

#include "platform/debuglog.h"
#include "platform/userdefaults.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>

QStringList InstallOutcome::failedFiles() const
{
    QStringList files;
    for (const FileFailure &failure : failures)
        files.append(failure.file);
    return files;
}

QStringList InstallOutcome::failureReasons() const
{
    QStringList reasons;
    for (const FileFailure &failure : failures)
        reasons.append(failure.reason);
    return reasons;
}

// One call of installPack. Touched on the main thread only.
struct FontInstaller::Install
{
    FontsPack pack;
    struct Entry
    {
        QList<std::optional<QString>> urls;
        QList<bool> failed; // per file, so that a file reported twice counts once
        bool finished = false;
    };
    QList<Entry> entries;
    qsizetype outstanding = 0;
    QList<InstallOutcome::FileFailure> failures;
};

// One call of removePack. Touched on the main thread only.
struct FontInstaller::Removal
{
    FontsPack pack;
    struct Entry
    {
        QList<std::optional<QString>> urls; // the files found among the resources
        QStringList files;                  // their names, with the extension
        QList<bool> failed;
        bool finished = false;
    };
    QList<Entry> entries;
    qsizetype outstanding = 0;
    bool flagCleared = false; // the flag's write has finished, or there was none to make
    bool finished = false;
    QString storeError;
    QList<InstallOutcome::FileFailure> failures;
};

FontInstaller::FontInstaller(Bundle bundle, UserDefaults *userDefaults, FontManager *fontManager, QObject *parent)
    : QObject(parent)
    , m_bundle(std::move(bundle))
    , m_userDefaults(userDefaults)
    , m_fontManager(fontManager)
{
}

FontInstaller::~FontInstaller() = default;

void FontInstaller::installPack(FontsPack pack)
{
    // A pack marked installed with a file missing (taken away by other means, or
    // added to the pack since) is unmarked until this install has put it in place.
    if (m_fontManager && isInstalled(pack.productId)) {
        const QString &productId = pack.productId;
        const bool complete = std::all_of(pack.fonts.cbegin(), pack.fonts.cend(), [&](const CustomFont &font) {
            const QList<std::optional<QString>> urls = font.fontURLs(m_bundle);
            return std::all_of(urls.cbegin(), urls.cend(), [&](const std::optional<QString> &url) {
                return url && m_fontManager->isRegistered(*url, productId);
            });
        });
        if (!complete)
            m_userDefaults->setBool(false, pack.productId);
    }

    ++m_installing[pack.productId];
    auto install = std::make_shared<Install>();
    install->pack = std::move(pack);
    install->outstanding = install->pack.fonts.size();
    const QPointer<FontInstaller> self(this);

    for (qsizetype i = 0; i < install->pack.fonts.size(); ++i) {
        const CustomFont &font = install->pack.fonts[i];
        debugLog(QStringLiteral("begin install ") + font.name);
        Install::Entry &entry = install->entries.emplace_back();
        entry.urls = font.fontURLs(m_bundle);
        entry.failed = QList<bool>(entry.urls.size(), false);
        // Registering over the installed copies replaces each file in one step: no
        // unregistration first, which would leave the pack without its files
        // until the registration is done. The pack's files are a group of their
        // own, so that their install reads no other pack's fonts.
        m_fontManager->registerFontURLs(
            entry.urls, FontManager::Scope::Persistent, true,
            [self, install, i](const QList<FontManagerError> &errors, bool done) {
            // The QPointer is read on the main thread only, where the installer dies.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self, install, i, errors, done] {
                    if (self)
                        self->report(install, i, errors, done);
                },
                Qt::QueuedConnection);
            // Errors come first; going on lets every file be tried and reported.
            return true;
        }, install->pack.productId);
    }
    if (install->outstanding == 0)
        QMetaObject::invokeMethod(this, [this, install] { finish(install); }, Qt::QueuedConnection);
}

void FontInstaller::report(const std::shared_ptr<Install> &install, qsizetype index,
                           const QList<FontManagerError> &errors, bool done)
{
    Install::Entry &entry = install->entries[index];
    if (entry.finished)
        return;
    const CustomFont &font = install->pack.fonts[index];
    for (const FontManagerError &error : errors) {
        QList<qsizetype> positions;
        if (error.index >= 0 && error.index < entry.urls.size())
            positions.append(error.index);
        else
            for (qsizetype i = 0; i < entry.urls.size(); ++i)
                if (entry.urls[i] == error.url)
                    positions.append(i);
        if (positions.isEmpty())
            install->failures.append({font.name, error.url.value_or(QStringLiteral("?")), error.message});
        for (const qsizetype i : positions) {
            if (std::exchange(entry.failed[i], true))
                continue;
            install->failures.append({font.name, font.files[i] + u'.' + font.extension, error.message});
        }
    }
    if (!done)
        return;
    entry.finished = true;
    debugLog(QStringLiteral("finished install ") + font.name);
    if (--install->outstanding == 0)
        finish(install);
}

void FontInstaller::finish(const std::shared_ptr<Install> &install)
{
    InstallOutcome outcome;
    outcome.productId = install->pack.productId;
    outcome.failures = install->failures;
    for (const InstallOutcome::FileFailure &failure : outcome.failures)
        debugLog(QStringLiteral("failed install %1: %2 (%3)").arg(failure.font, failure.file, failure.reason));

    // Only a pack whose every file is in place is marked installed; otherwise the
    // flag stays as it was, so that the user can try again.
    if (!outcome.failures.isEmpty() || !m_userDefaults) {
        if (outcome.failures.isEmpty()) {
            outcome.status = InstallOutcome::Status::NotRemembered;
            outcome.storeError = QStringLiteral("no settings store");
        }
        debugLog(QStringLiteral("finished install all fonts"));
        announce(outcome);
        return;
    }
    m_userDefaults->setBool(true, outcome.productId, [self = QPointer<FontInstaller>(this), outcome](const QString &error) mutable {
        if (!self)
            return;
        outcome.status = error.isEmpty() ? InstallOutcome::Status::Installed : InstallOutcome::Status::NotRemembered;
        outcome.storeError = error;
        self->announce(outcome);
    });
    debugLog(QStringLiteral("finished install all fonts"));
}

void FontInstaller::announce(const InstallOutcome &outcome)
{
    if (const auto it = m_installing.find(outcome.productId); it != m_installing.end() && --*it <= 0)
        m_installing.erase(it);
    Q_EMIT installFinished(outcome);
    Q_EMIT packStateChanged(outcome.productId);
}

void FontInstaller::removePack(FontsPack pack)
{
    ++m_removing[pack.productId];
    auto removal = std::make_shared<Removal>();
    removal->pack = std::move(pack);
    removal->outstanding = removal->pack.fonts.size();
    const QString &productId = removal->pack.productId;
    const QPointer<FontInstaller> self(this);

    // Cleared before any file goes, so that the flag is never true for a pack that
    // is not whole, even when this removal is cut short.
    if (m_userDefaults && m_userDefaults->contains(productId)) {
        m_userDefaults->remove(productId, [self, removal](const QString &error) {
            removal->storeError = error;
            removal->flagCleared = true;
            if (self)
                self->finishRemoval(removal);
        });
    } else {
        removal->flagCleared = true;
    }

    for (qsizetype i = 0; i < removal->pack.fonts.size(); ++i) {
        const CustomFont &font = removal->pack.fonts[i];
        debugLog(QStringLiteral("begin remove ") + font.name);
        Removal::Entry &entry = removal->entries.emplace_back();
        // A file missing among the resources was never installed under this pack.
        const QList<std::optional<QString>> urls = font.fontURLs(m_bundle);
        for (qsizetype k = 0; k < urls.size(); ++k) {
            if (urls[k]) {
                entry.urls.append(urls[k]);
                entry.files.append(font.files[k] + u'.' + font.extension);
            }
        }
        entry.failed = QList<bool>(entry.urls.size(), false);
        m_fontManager->unregisterFontURLs(
            entry.urls, FontManager::Scope::Persistent,
            [self, removal, i](const QList<FontManagerError> &errors, bool done) {
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(),
                    [self, removal, i, errors, done] {
                        if (self)
                            self->reportRemoval(removal, i, errors, done);
                    },
                    Qt::QueuedConnection);
                return true;
            },
            productId);
    }
    if (removal->outstanding == 0)
        QMetaObject::invokeMethod(this, [this, removal] { finishRemoval(removal); }, Qt::QueuedConnection);
}

void FontInstaller::reportRemoval(const std::shared_ptr<Removal> &removal, qsizetype index,
                                  const QList<FontManagerError> &errors, bool done)
{
    Removal::Entry &entry = removal->entries[index];
    if (entry.finished)
        return;
    const CustomFont &font = removal->pack.fonts[index];
    for (const FontManagerError &error : errors) {
        // Already gone is what a removal wants.
        if (error.code == FontManagerError::Code::NotRegistered)
            continue;
        const bool known = error.index >= 0 && error.index < entry.urls.size();
        if (known && std::exchange(entry.failed[error.index], true))
            continue;
        removal->failures.append({font.name, known ? entry.files[error.index] : error.url.value_or(QStringLiteral("?")),
                                  error.message});
    }
    if (!done)
        return;
    entry.finished = true;
    debugLog(QStringLiteral("finished remove ") + font.name);
    --removal->outstanding;
    finishRemoval(removal);
}

void FontInstaller::finishRemoval(const std::shared_ptr<Removal> &removal)
{
    if (removal->outstanding > 0 || !removal->flagCleared || std::exchange(removal->finished, true))
        return;
    RemoveOutcome outcome;
    outcome.productId = removal->pack.productId;
    outcome.failures = removal->failures;
    outcome.storeError = removal->storeError;
    for (const InstallOutcome::FileFailure &failure : outcome.failures)
        debugLog(QStringLiteral("failed remove %1: %2 (%3)").arg(failure.font, failure.file, failure.reason));
    outcome.status = !outcome.failures.isEmpty()      ? RemoveOutcome::Status::NotRemoved
                     : !outcome.storeError.isEmpty() ? RemoveOutcome::Status::NotRemembered
                                                     : RemoveOutcome::Status::Removed;
    debugLog(QStringLiteral("finished remove all fonts"));
    if (const auto it = m_removing.find(outcome.productId); it != m_removing.end() && --*it <= 0)
        m_removing.erase(it);
    Q_EMIT removeFinished(outcome);
    Q_EMIT packStateChanged(outcome.productId);
}

qsizetype FontInstaller::filesInPlace(const FontsPack &pack) const
{
    if (!m_fontManager)
        return 0;
    qsizetype placed = 0;
    for (const CustomFont &font : pack.fonts)
        for (const std::optional<QString> &url : font.fontURLs(m_bundle))
            placed += url && m_fontManager->isRegistered(*url, pack.productId);
    return placed;
}

FontInstaller::PackState FontInstaller::packState(const FontsPack &pack) const
{
    const bool flagged = isInstalled(pack.productId);
    if (!m_fontManager)
        return flagged ? PackState::Installed : PackState::NotInstalled;
    const qsizetype placed = filesInPlace(pack);
    if (flagged && placed == pack.fileCount())
        return PackState::Installed;
    if (!flagged && placed == 0)
        return PackState::NotInstalled;
    return PackState::PartlyInstalled;
}

bool FontInstaller::isInstalled(const QString &productId) const
{
    return m_userDefaults && m_userDefaults->boolForKey(productId);
}

QList<QString> FontInstaller::installedFontNames() const
{
    QList<QString> names;
    for (const FontsPack &pack : loadPacks(m_bundle))
        if (isInstalled(pack.productId))
            names += pack.fileNames();
    return names;
}

void FontInstaller::moveEarlierLayout(const QList<FontsPack> &packs)
{
    const QStringList names = m_fontManager ? m_fontManager->earlierCopies() : QStringList();
    QList<FontManager::EarlierCopy> copies;
    if (!names.isEmpty()) {
        // Each file of the folder to the packs that name it, in catalogue order.
        QHash<QString, qsizetype> byName;
        for (const QString &name : names) {
            byName.insert(name, copies.size());
            copies.append({name, {}});
        }
        QList<QStringList> namedBy(copies.size());
        QString fileName;
        for (const FontsPack &pack : packs) {
            for (const CustomFont &font : pack.fonts) {
                for (const QString &file : font.files) {
                    fileName.resize(0);
                    fileName.append(file);
                    if (!font.extension.isEmpty())
                        fileName.append(u'.').append(font.extension);
                    const auto it = byName.constFind(fileName);
                    if (it != byName.constEnd() && !namedBy[*it].contains(pack.productId))
                        namedBy[*it].append(pack.productId);
                }
            }
        }
        for (qsizetype i = 0; i < copies.size(); ++i) {
            for (const QString &productId : namedBy[i])
                if (isInstalled(productId))
                    copies[i].groups.append(productId);
            if (copies[i].groups.isEmpty() && !namedBy[i].isEmpty())
                copies[i].groups.append(namedBy[i].first());
        }
        copies.removeIf([](const FontManager::EarlierCopy &copy) { return copy.groups.isEmpty(); });
    }
    if (copies.isEmpty()) {
        QMetaObject::invokeMethod(this, [this] { Q_EMIT earlierLayoutMoved(0, 0); }, Qt::QueuedConnection);
        return;
    }

    const QPointer<FontInstaller> self(this);
    auto reports = std::make_shared<QList<FontManagerError>>();
    m_fontManager->moveEarlierCopies(copies, [self, copies, reports](const QList<FontManagerError> &errors, bool done) {
        // Only this call's handler touches its reports, never two calls at once.
        *reports += errors;
        if (done) {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self, copies, errors = *reports] {
                    if (self)
                        self->reportMove(copies, errors);
                },
                Qt::QueuedConnection);
        }
        return true;
    });
}

void FontInstaller::reportMove(const QList<FontManager::EarlierCopy> &copies, const QList<FontManagerError> &errors)
{
    // Files that could not move, counted by pack, with the first reason.
    struct Left
    {
        qsizetype files = 0;
        QString reason;
    };
    QHash<QString, Left> leftByPack;
    QStringList packOrder;
    qsizetype gone = 0;
    qsizetype left = 0;
    for (const FontManagerError &error : errors) {
        if (error.index < 0 || error.index >= copies.size())
            continue;
        // Taken away meanwhile, by an install or a removal of its pack.
        if (error.code == FontManagerError::Code::NotRegistered) {
            ++gone;
            continue;
        }
        ++left;
        for (const QString &productId : copies[error.index].groups) {
            Left &entry = leftByPack[productId];
            if (entry.files++ == 0) {
                entry.reason = error.message;
                packOrder.append(productId);
            }
        }
    }
    const qsizetype moved = copies.size() - gone - left;
    if (moved > 0)
        debugLog(QStringLiteral("moved fonts into their packs' folders: %1").arg(moved));
    packOrder.sort();
    for (const QString &productId : packOrder)
        debugLog(QStringLiteral("failed move %1: %2 of its fonts left in the font folder (%3)")
                     .arg(productId)
                     .arg(leftByPack[productId].files)
                     .arg(leftByPack[productId].reason));
    Q_EMIT earlierLayoutMoved(moved, left);
}
