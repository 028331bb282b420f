#include "install/fontinstaller.h"

#include "platform/debuglog.h"
#include "platform/dispatchgroup.h"
#include "platform/fontmanager.h"
#include "platform/userdefaults.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace {

// What went wrong with the files of one pack, gathered from the handlers' threads.
class PackOutcome
{
public:
    void addFailure(QString line)
    {
        std::lock_guard lock(m_mutex);
        m_failures.append(std::move(line));
    }
    [[nodiscard]] QStringList failures() const
    {
        std::lock_guard lock(m_mutex);
        return m_failures;
    }

private:
    mutable std::mutex m_mutex;
    QStringList m_failures;
};

// One font entry on its way through the font manager.
struct WorkItem
{
    CustomFont font;
    QList<std::optional<QString>> urls;
    std::shared_ptr<DispatchGroup> group;
    std::shared_ptr<PackOutcome> outcome;
    std::atomic_bool registering = false;
    std::atomic_bool finished = false;
    std::mutex mutex;
    QList<bool> failed; // per file, so that a file reported twice is logged once

    void recordErrors(const QList<FontManagerError> &errors)
    {
        std::lock_guard lock(mutex);
        for (const FontManagerError &error : errors) {
            QList<qsizetype> positions;
            if (error.index >= 0 && error.index < urls.size())
                positions.append(error.index);
            else
                for (qsizetype i = 0; i < urls.size(); ++i)
                    if (urls[i] == error.url)
                        positions.append(i);
            if (positions.isEmpty()) {
                outcome->addFailure(failureLine(error.url.value_or(QStringLiteral("?")), error.message));
                continue;
            }
            for (const qsizetype i : positions) {
                if (failed[i])
                    continue;
                failed[i] = true;
                outcome->addFailure(failureLine(font.files[i] + u'.' + font.extension, error.message));
            }
        }
    }

    [[nodiscard]] QString failureLine(const QString &file, const QString &message) const
    {
        return QStringLiteral("failed install %1: %2 (%3)").arg(font.name, file, message);
    }
};

} // namespace

FontInstaller::FontInstaller(Bundle bundle, UserDefaults *userDefaults, FontManager *fontManager, QObject *parent)
    : QObject(parent)
    , m_bundle(std::move(bundle))
    , m_userDefaults(userDefaults)
    , m_fontManager(fontManager)
{
}

void FontInstaller::installPack(FontsPack pack)
{
    const auto group = DispatchGroup::create();
    const auto outcome = std::make_shared<PackOutcome>();
    FontManager *const manager = m_fontManager;

    for (const CustomFont &font : pack.fonts) {
        debugLog(QStringLiteral("begin install ") + font.name);
        group->enter();
        auto item = std::make_shared<WorkItem>();
        item->font = font;
        item->urls = font.fontURLs(m_bundle);
        item->group = group;
        item->outcome = outcome;
        item->failed = QList<bool>(item->urls.size(), false);

        // Unregistration errors (such as a font not registered yet) do not matter:
        // register once the unregistration is done.
        manager->unregisterFontURLs(item->urls, FontManager::Scope::Persistent,
                                    [manager, item](const QList<FontManagerError> &, bool done) {
            if (!done || item->registering.exchange(true))
                return true;
            manager->registerFontURLs(item->urls, FontManager::Scope::Persistent, true,
                                      [item](const QList<FontManagerError> &errors, bool done) {
                item->recordErrors(errors);
                // Errors come first; going on lets every file be tried and reported.
                if (!done)
                    return true;
                if (!item->finished.exchange(true)) {
                    debugLog(QStringLiteral("finished install ") + item->font.name);
                    item->group->leave();
                }
                return done;
            });
            return true;
        });
    }

    group->notifyOnMain([self = QPointer<FontInstaller>(this), pack = std::move(pack), outcome] {
        if (!self)
            return;
        const QStringList failures = outcome->failures();
        const bool succeeded = failures.isEmpty();
        // Only a pack whose every file is in place is marked installed; otherwise the
        // flag stays as it was, so that the user can try again.
        if (succeeded && self->m_userDefaults)
            self->m_userDefaults->setBool(true, pack.productId);
        for (const QString &line : failures)
            debugLog(line);
        debugLog(QStringLiteral("finished install all fonts"));
        Q_EMIT self->installFinished(pack.productId, succeeded);
    });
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
