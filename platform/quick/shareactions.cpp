/*
 * Shares a rendered card in three ways: it copies the image, writes a PNG of the image or a PDF of
 * the document to a chosen path, or opens a temporary PNG in a viewer. The last outcome is kept as
 * an enum plus a detail and turned into text on request. Saving over an existing file takes two
 * steps: save sets replacePending, and then replace or keepExisting answers it, while changing the
 * path withdraws the question. Changing the image or the document clears the outcome.
 */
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
    // A new image makes the previous outcome message stale.
    setOutcome(Outcome::None);
}

void ShareActions::setDocument(const QByteArray &document)
{
    if (m_document == document)
        return;
    m_document = document;
    Q_EMIT documentChanged();
    setOutcome(Outcome::None);
}

namespace {

QString suffixOf(ShareActions::Format format)
{
    return format == ShareActions::Format::Pdf ? QStringLiteral("pdf") : QStringLiteral("png");
}

} // namespace

void ShareActions::setFormat(Format format)
{
    if (m_format == format)
        return;
    // The old suffix is taken before m_format changes, so "~/card.png" becomes "~/card.pdf" on a
    // switch to Pdf; a path with any other ending stays as typed.
    const QString from = u'.' + suffixOf(m_format);
    m_format = format;
    Q_EMIT formatChanged();
    // The user's own name stays; only the extension follows the format.
    if (m_savePath.endsWith(from, Qt::CaseInsensitive))
        setSavePath(m_savePath.chopped(from.size()) + u'.' + suffixOf(format));
}

void ShareActions::setFileBaseName(const QString &name)
{
    // An empty name is ignored, and the current path is kept.
    if (m_fileBaseName == name || name.isEmpty())
        return;
    m_fileBaseName = name;
    // Each new base name replaces the whole path, including one the user typed.
    setSavePath(defaultSavePath(name, suffixOf(m_format)));
}

void ShareActions::setSavePath(const QString &path)
{
    if (m_savePath == path)
        return;
    m_savePath = path;
    // A pending replace question was about the old path, so it is withdrawn.
    setReplacePending(false);
    Q_EMIT savePathChanged();
}

QString ShareActions::defaultSavePath(const QString &baseName, const QString &suffix)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // Saving makes no folder: without a pictures folder the card goes home.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    // A card saved before is never overwritten by default: the first free name wins.
    QString path = QDir(folder).filePath(QStringLiteral("%1.%2").arg(baseName, suffix));
    // With card.png and card-2.png present, the loop yields card-3.png; the loop has no upper
    // bound.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = QDir(folder).filePath(QStringLiteral("%1-%2.%3").arg(baseName).arg(n).arg(suffix));
    // Shown as ~/… so that the field shows the name and not the home folder.
    const QString home = QDir::homePath() + u'/';
    // With home /home/u, /home/u/Pictures/card.png becomes ~/Pictures/card.png; resolvedSavePath
    // expands it back.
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
        // A failure with no detail gets the generic message.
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
    // Only "~" alone or a leading "~/" expands; "~user/x" stays as written.
    if (path == u'~' || path.startsWith(QStringLiteral("~/")))
        path.replace(0, 1, QDir::homePath());
    // cleanPath folds "." and ".." segments and doubled slashes.
    return QDir::cleanPath(path);
}

void ShareActions::save()
{
    const QString path = resolvedSavePath();
    // A dangling link is a name in use all the same.
    const QFileInfo existing(path);
    // Only an existing non-directory prompts a question; an empty path or a directory goes
    // straight to write, and the target reports any error.
    if (!path.isEmpty() && (existing.exists() || existing.isSymLink()) && !existing.isDir()) {
        // Clears the old outcome, so the question is not shown beside stale text.
        setOutcome(Outcome::None);
        setReplacePending(true);
        return;
    }
    write(path);
}

void ShareActions::replace()
{
    // Without a pending question, replace does nothing, so a stray call cannot overwrite a file.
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
    // Pdf writes the document bytes and every other format writes the image as PNG; with no
    // targets the write fails with an empty error and gets the generic failure text.
    const bool written = m_format == Format::Pdf ? to && to->writeFile(m_document, path, &error)
                                                 : to && to->writePng(m_image, path, &error);
    if (written)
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
    // Any failure here (the write, no opener, or the opener refusing) removes the temporary file;
    // an opener failure leaves error empty and so reports the no-viewer message.
    if (!to->writePng(m_image, path, &error) || !m_urlOpener || !m_urlOpener->open(QUrl::fromLocalFile(path))) {
        QFile::remove(path);
        return setOutcome(Outcome::Failed, error.isEmpty() ? qtTrId("share.error.noViewer") : error);
    }
    setOutcome(Outcome::Opened);
}
