#include "install/fontinstaller.h"

#include "platform/debuglog.h"
#include "platform/userdefaults.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <utility>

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

// One call of installPack or removePack: its entries' files, which of them
// failed, and how many entries are still outstanding. Touched on the main thread
// only.
struct FontInstaller::Operation
{
    Operation(Kind kind, FontsPack pack)
        : kind(kind)
        , pack(std::move(pack))
    {
    }

    const Kind kind;
    const FontsPack pack;
    struct Entry
    {
        QList<std::optional<QString>> urls;
        QStringList files;  // each url's file name, with the extension
        QList<bool> failed; // per file, so that a file reported twice counts once
        bool finished = false;
    };
    QList<Entry> entries;
    qsizetype outstanding = 0;
    QList<InstallOutcome::FileFailure> failures;
    QString storeError; // a removal's flag that could not be cleared

    [[nodiscard]] QString verb() const
    {
        return kind == Kind::Install ? QStringLiteral("install") : QStringLiteral("remove");
    }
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
    if (m_fontManager && isInstalled(pack.productId) && filesInPlace(pack) < pack.fileCount())
        m_userDefaults->setBool(false, pack.productId);

    ++m_busy[pack.productId].installs;
    auto install = std::make_shared<Operation>(Kind::Install, std::move(pack));
    for (const CustomFont &font : install->pack.fonts) {
        // Absent files are tried too, and reported as failures.
        Operation::Entry &entry = install->entries.emplace_back();
        entry.urls = font.fontURLs(m_bundle);
        for (const QString &file : font.files)
            entry.files.append(file + u'.' + font.extension);
    }
    start(install);
}

void FontInstaller::removePack(FontsPack pack)
{
    ++m_busy[pack.productId].removals;
    auto removal = std::make_shared<Operation>(Kind::Remove, std::move(pack));
    for (const CustomFont &font : removal->pack.fonts) {
        // A file missing among the resources was never installed under this pack.
        Operation::Entry &entry = removal->entries.emplace_back();
        const QList<std::optional<QString>> urls = font.fontURLs(m_bundle);
        for (qsizetype k = 0; k < urls.size(); ++k) {
            if (urls[k]) {
                entry.urls.append(urls[k]);
                entry.files.append(font.files[k] + u'.' + font.extension);
            }
        }
    }

    // The flag is cleared on disk before any file goes, so that it is never true
    // for a pack that is not whole, even when this removal is cut short. The
    // store answers here once its own thread has written it; a flag that cannot
    // be cleared keeps every file in place.
    const QString &productId = removal->pack.productId;
    if (m_userDefaults && m_userDefaults->contains(productId)) {
        m_userDefaults->remove(productId, [self = QPointer<FontInstaller>(this), removal](const QString &error) {
            if (!self)
                return;
            if (error.isEmpty()) {
                self->start(removal);
                return;
            }
            removal->storeError = error;
            removal->entries.clear();
            self->finish(removal);
        });
        return;
    }
    start(removal);
}

void FontInstaller::start(const std::shared_ptr<Operation> &operation)
{
    const bool install = operation->kind == Kind::Install;
    operation->outstanding = operation->entries.size();
    const QPointer<FontInstaller> self(this);
    for (qsizetype i = 0; i < operation->entries.size(); ++i) {
        Operation::Entry &entry = operation->entries[i];
        entry.failed = QList<bool>(entry.urls.size(), false);
        debugLog(QStringLiteral("begin %1 %2").arg(operation->verb(), operation->pack.fonts[i].name));
        FontManager::Handler handler = [self, operation, i](const QList<FontManagerError> &errors, bool done) {
            // The QPointer is read on the main thread only, where the installer dies.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self, operation, i, errors, done] {
                    if (self)
                        self->report(operation, i, errors, done);
                },
                Qt::QueuedConnection);
            // Errors come first; going on lets every file be tried and reported.
            return true;
        };
        // An install registers over the installed copies, which replaces each
        // file in one step: no unregistration first, which would leave the pack
        // without its files until the registration is done. The pack's files are
        // a group of their own, so that neither reads another pack's fonts.
        if (install)
            m_fontManager->registerFontURLs(entry.urls, FontManager::Scope::Persistent, true, std::move(handler),
                                            operation->pack.productId);
        else
            m_fontManager->unregisterFontURLs(entry.urls, FontManager::Scope::Persistent, std::move(handler),
                                              operation->pack.productId);
    }
    if (operation->outstanding == 0)
        QMetaObject::invokeMethod(this, [this, operation] { finish(operation); }, Qt::QueuedConnection);
}

void FontInstaller::report(const std::shared_ptr<Operation> &operation, qsizetype index,
                           const QList<FontManagerError> &errors, bool done)
{
    Operation::Entry &entry = operation->entries[index];
    if (entry.finished)
        return;
    const CustomFont &font = operation->pack.fonts[index];
    for (const FontManagerError &error : errors) {
        // Already gone is what a removal wants.
        if (operation->kind == Kind::Remove && error.code == FontManagerError::Code::NotRegistered)
            continue;
        QList<qsizetype> positions;
        if (error.index >= 0 && error.index < entry.urls.size())
            positions.append(error.index);
        else
            for (qsizetype i = 0; i < entry.urls.size(); ++i)
                if (entry.urls[i] == error.url)
                    positions.append(i);
        if (positions.isEmpty())
            operation->failures.append({font.name, error.url.value_or(QStringLiteral("?")), error.message});
        for (const qsizetype i : positions) {
            if (std::exchange(entry.failed[i], true))
                continue;
            operation->failures.append({font.name, entry.files.value(i), error.message});
        }
    }
    if (!done)
        return;
    entry.finished = true;
    debugLog(QStringLiteral("finished %1 %2").arg(operation->verb(), font.name));
    if (--operation->outstanding == 0)
        finish(operation);
}

void FontInstaller::finish(const std::shared_ptr<Operation> &operation)
{
    const QString &productId = operation->pack.productId;
    for (const InstallOutcome::FileFailure &failure : operation->failures)
        debugLog(QStringLiteral("failed %1 %2: %3 (%4)")
                     .arg(operation->verb(), failure.font, failure.file, failure.reason));

    if (operation->kind == Kind::Remove) {
        RemoveOutcome outcome;
        outcome.productId = productId;
        outcome.failures = operation->failures;
        outcome.storeError = operation->storeError;
        outcome.status = !outcome.storeError.isEmpty() ? RemoveOutcome::Status::NotRemembered
                         : !outcome.failures.isEmpty() ? RemoveOutcome::Status::NotRemoved
                                                       : RemoveOutcome::Status::Removed;
        debugLog(QStringLiteral("finished remove all fonts"));
        done(productId, Kind::Remove);
        const bool changed = updateKnown(operation->pack);
        Q_EMIT removeFinished(outcome);
        if (changed)
            Q_EMIT packStateChanged(productId);
        return;
    }

    InstallOutcome outcome;
    outcome.productId = productId;
    outcome.failures = operation->failures;
    const auto announce = [this, pack = operation->pack](const InstallOutcome &outcome) {
        done(outcome.productId, Kind::Install);
        const bool changed = updateKnown(pack);
        Q_EMIT installFinished(outcome);
        if (changed)
            Q_EMIT packStateChanged(outcome.productId);
    };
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
    // Stored, then logged: once the line is out, the flag is on disk. The store
    // writes on a thread of its own and answers here, so nothing waits for it.
    m_userDefaults->setBool(true, productId, [self = QPointer<FontInstaller>(this), outcome,
                                              announce](const QString &error) mutable {
        debugLog(QStringLiteral("finished install all fonts"));
        if (!self)
            return;
        outcome.status = error.isEmpty() ? InstallOutcome::Status::Installed : InstallOutcome::Status::NotRemembered;
        outcome.storeError = error;
        announce(outcome);
    });
}

void FontInstaller::done(const QString &productId, Kind kind)
{
    const auto it = m_busy.find(productId);
    if (it == m_busy.end())
        return;
    --(kind == Kind::Install ? it->installs : it->removals);
    if (it->installs <= 0 && it->removals <= 0)
        m_busy.erase(it);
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

FontInstaller::Known FontInstaller::readPackState(const FontsPack &pack) const
{
    const bool flagged = isInstalled(pack.productId);
    Known known;
    known.filesInPlace = filesInPlace(pack);
    if (!m_fontManager)
        known.state = flagged ? PackState::Installed : PackState::NotInstalled;
    else if (flagged && known.filesInPlace == pack.fileCount())
        known.state = PackState::Installed;
    else if (!flagged && known.filesInPlace == 0)
        known.state = PackState::NotInstalled;
    else
        known.state = PackState::PartlyInstalled;
    return known;
}

FontInstaller::PackState FontInstaller::packState(const FontsPack &pack, qsizetype *filesInPlace) const
{
    auto it = m_known.constFind(pack.productId);
    if (it == m_known.constEnd())
        it = m_known.insert(pack.productId, readPackState(pack));
    if (filesInPlace)
        *filesInPlace = it->filesInPlace;
    return it->state;
}

bool FontInstaller::updateKnown(const FontsPack &pack)
{
    const Known now = readPackState(pack);
    const auto it = m_known.constFind(pack.productId);
    const bool changed = it == m_known.constEnd() || *it != now;
    m_known.insert(pack.productId, now);
    return changed;
}

void FontInstaller::refreshPackState(const FontsPack &pack)
{
    if (updateKnown(pack))
        Q_EMIT packStateChanged(pack.productId);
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
        // One arg() for all three: a chained one would read a "%2" of the id as its own.
        debugLog(QStringLiteral("failed move %1: %2 of its fonts left in the font folder (%3)")
                     .arg(productId, QString::number(leftByPack[productId].files), leftByPack[productId].reason));
    Q_EMIT earlierLayoutMoved(moved, left);
}
