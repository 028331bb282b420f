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
