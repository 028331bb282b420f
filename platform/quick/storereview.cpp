/*
 * Decides whether the rating prompt shows: the times it was shown live in the user defaults as
 * comma-separated epoch seconds, requestReview prunes them to the last year before adding now, and
 * the prompt counts as visible while m_promptWindow holds a live window, until dismissPrompt
 * clears it.
 */
#include "platform/quick/storereview.h"

#include "platform/userdefaults.h"

#include <QCoreApplication>

StoreReview::StoreReview(UserDefaults *userDefaults, QObject *parent)
    : QObject(parent)
    , m_userDefaults(userDefaults)
{
}

QList<QDateTime> StoreReview::recentPromptTimes() const
{
    // Both ends come from the injected clock; entries later than now or older than recordDays are
    // dropped.
    const QDateTime now = m_clock();
    const QDateTime since = now.addDays(-recordDays);
    QList<QDateTime> times;
    // Stored as seconds since the epoch, comma-separated.
    const QStringList entries = m_userDefaults->stringForKey(recordKey).split(u',', Qt::SkipEmptyParts);
    for (const QString &entry : entries) {
        bool ok = false;
        const qint64 seconds = entry.toLongLong(&ok);
        if (!ok)
            continue;
        const QDateTime time = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
        if (time > since && time <= now)
            times.append(time);
    }
    std::sort(times.begin(), times.end());
    return times;
}

void StoreReview::requestReview(QWindow *scene)
{
    if (!scene || isPromptVisible() || hasRatedThisVersion())
        return;
    QList<QDateTime> times = recentPromptTimes();
    // With three shown times inside the year, a fourth request does nothing until the oldest ages
    // out.
    if (times.size() >= maxPromptsPerYear)
        return;
    times.append(m_clock());
    QStringList entries;
    for (const QDateTime &time : std::as_const(times))
        entries.append(QString::number(time.toSecsSinceEpoch()));
    // Writing back only the pruned times plus now keeps the record at maxPromptsPerYear entries at
    // most.
    m_userDefaults->setString(entries.join(u','), recordKey);

    m_promptWindow = scene;
    // A destroyed window nulls the QPointer, and promptChanged lets bindings see the prompt gone;
    // UniqueConnection keeps repeated requests from stacking connections.
    connect(scene, &QObject::destroyed, this, &StoreReview::promptChanged, Qt::UniqueConnection);
    Q_EMIT promptChanged();
}

void StoreReview::dismissPrompt()
{
    if (!m_promptWindow)
        return;
    m_promptWindow = nullptr;
    Q_EMIT promptChanged();
}

bool StoreReview::hasRatedThisVersion() const
{
    // contains() first: an app without a version has rated only once it is recorded.
    return m_userDefaults->contains(ratedVersionKey)
        && m_userDefaults->stringForKey(ratedVersionKey) == QCoreApplication::applicationVersion();
}

void StoreReview::submitRating(int stars)
{
    if (stars < 1 || !m_promptWindow)
        return;
    m_userDefaults->setString(QCoreApplication::applicationVersion(), ratedVersionKey);
    dismissPrompt();
}
