#include "platform/quick/shareactions.h"

#include "platform/quick/sharetargets.h"
#include "platform/urlopener.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

ShareActions::ShareActions(QObject *parent)
    : QObject(parent)
{
}

void ShareActions::setTargets(ShareTargets *targets)
{
    if (m_targets == targets)
        return;
    m_targets = targets;
    Q_EMIT servicesChanged();
}

void ShareActions::setUrlOpener(UrlOpener *opener)
{
    if (m_urlOpener == opener)
        return;
    m_urlOpener = opener;
    Q_EMIT servicesChanged();
}

void ShareActions::setImage(const QImage &image)
{
    if (m_image == image)
        return;
    m_image = image;
    Q_EMIT imageChanged();
    setOutcome(Outcome::None);
}

void ShareActions::setSavePath(const QString &path)
{
    if (m_savePath == path)
        return;
    m_savePath = path;
    setReplacePending(false);
    Q_EMIT savePathChanged();
}

QString ShareActions::defaultSavePath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // Saving makes no folder: without a pictures folder the card goes home.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    // A card saved before is never overwritten by default: the first free name wins.
    QString path = QDir(folder).filePath(QStringLiteral("scriva-card.png"));
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = QDir(folder).filePath(QStringLiteral("scriva-card-%1.png").arg(n));
    // Shown as ~/… so that the field shows the name and not the home folder.
    const QString home = QDir::homePath() + u'/';
    return path.startsWith(home) ? QStringLiteral("~/") + path.mid(home.size()) : path;
}

QString ShareActions::outcomeText() const
{
    switch (m_outcome) {
    case Outcome::None:
        return {};
    case Outcome::Copied:
        return qtTrId("share.copied");
    case Outcome::Saved:
        return qtTrId("share.savedTo").arg(m_outcomeDetail);
    case Outcome::Opened:
        return qtTrId("share.opened");
    case Outcome::Failed:
        return m_outcomeDetail.isEmpty() ? qtTrId("share.failed") : qtTrId("share.failedBecause").arg(m_outcomeDetail);
    }
    return {};
}

void ShareActions::setOutcome(Outcome outcome, const QString &detail)
{
    if (m_outcome == outcome && m_outcomeDetail == detail)
        return;
    m_outcome = outcome;
    m_outcomeDetail = detail;
    Q_EMIT outcomeChanged();
}

void ShareActions::setReplacePending(bool pending)
{
    if (m_replacePending == pending)
        return;
    m_replacePending = pending;
    Q_EMIT replacePendingChanged();
}

void ShareActions::copy()
{
    ShareTargets *to = targets();
    if (!to || m_image.isNull())
        return setOutcome(Outcome::Failed, qtTrId("share.error.noImage"));
    to->copyImage(m_image);
    setOutcome(Outcome::Copied);
}

QString ShareActions::resolvedSavePath() const
{
    QString path = QDir::fromNativeSeparators(m_savePath.trimmed());
    if (path.isEmpty())
        return path;
    if (path == u'~' || path.startsWith(QStringLiteral("~/")))
        path.replace(0, 1, QDir::homePath());
    return QDir::cleanPath(path);
}

void ShareActions::save()
{
    const QString path = resolvedSavePath();
    // A dangling link is a name in use all the same.
    const QFileInfo existing(path);
    if (!path.isEmpty() && (existing.exists() || existing.isSymLink()) && !existing.isDir()) {
        setOutcome(Outcome::None);
        setReplacePending(true);
        return;
    }
    write(path);
}

void ShareActions::replace()
{
    if (!m_replacePending)
        return;
    setReplacePending(false);
    write(resolvedSavePath());
}

void ShareActions::keepExisting()
{
    setReplacePending(false);
}

void ShareActions::write(const QString &path)
{
    ShareTargets *to = targets();
    QString error;
    if (to && to->writePng(m_image, path, &error))
        return setOutcome(Outcome::Saved, QDir::toNativeSeparators(path));
    setOutcome(Outcome::Failed, error);
}

void ShareActions::open()
{
    ShareTargets *to = targets();
    if (!to || m_image.isNull())
        return setOutcome(Outcome::Failed, qtTrId("share.error.noImage"));
    // The viewer reads the file after we return, so it is left in place.
    QTemporaryFile file(QDir(QDir::tempPath()).filePath(QStringLiteral("scriva-card-XXXXXX.png")));
    file.setAutoRemove(false);
    if (!file.open())
        return setOutcome(Outcome::Failed, file.errorString());
    const QString path = file.fileName();
    file.close();
    QString error;
    if (!to->writePng(m_image, path, &error) || !m_urlOpener || !m_urlOpener->open(QUrl::fromLocalFile(path))) {
        QFile::remove(path);
        return setOutcome(Outcome::Failed, error.isEmpty() ? qtTrId("share.error.noViewer") : error);
    }
    setOutcome(Outcome::Opened);
}
