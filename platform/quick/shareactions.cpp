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
    Q_EMIT savePathChanged();
}

QString ShareActions::defaultSavePath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (folder.isEmpty())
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
        return qtTrId("share.saved");
    case Outcome::Opened:
        return qtTrId("share.opened");
    case Outcome::Failed:
        return qtTrId("share.failed");
    }
    return {};
}

void ShareActions::setOutcome(Outcome outcome)
{
    if (m_outcome == outcome)
        return;
    m_outcome = outcome;
    Q_EMIT outcomeChanged();
}

void ShareActions::copy()
{
    ShareTargets *to = targets();
    if (!to || m_image.isNull())
        return setOutcome(Outcome::Failed);
    to->copyImage(m_image);
    setOutcome(Outcome::Copied);
}

void ShareActions::save()
{
    ShareTargets *to = targets();
    QString path = QDir::fromNativeSeparators(m_savePath.trimmed());
    if (path == u'~' || path.startsWith(QStringLiteral("~/")))
        path.replace(0, 1, QDir::homePath());
    path = QDir::cleanPath(path);
    const bool written = to && !m_image.isNull() && to->writePng(m_image, path);
    setOutcome(written ? Outcome::Saved : Outcome::Failed);
}

void ShareActions::open()
{
    ShareTargets *to = targets();
    if (!to || m_image.isNull())
        return setOutcome(Outcome::Failed);
    // The viewer reads the file after we return, so it is left in place.
    QTemporaryFile file(QDir(QDir::tempPath()).filePath(QStringLiteral("scriva-card-XXXXXX.png")));
    file.setAutoRemove(false);
    if (!file.open())
        return setOutcome(Outcome::Failed);
    const QString path = file.fileName();
    file.close();
    if (!to->writePng(m_image, path) || !m_urlOpener || !m_urlOpener->open(QUrl::fromLocalFile(path))) {
        QFile::remove(path);
        return setOutcome(Outcome::Failed);
    }
    setOutcome(Outcome::Opened);
}
