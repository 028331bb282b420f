/*
 * Downloads every file of one remote pack through Download objects, at most kConcurrency at a
 * time, and pins each finished file in the FileCache. It then links those files into the pack's
 * staging folder and hands that folder to a FontInstaller. start() resets the attempt and fills
 * the download slots. Each finished download calls fileFinished, which starts the next file; once
 * nothing is running or waiting, it ends the attempt as Cancelled or Failed, or moves on to
 * install(). Pins are released through unpinAll when the attempt fails, when the installer
 * reports, or on destruction.
 */
#include "catalog/remote/remotepackinstall.h"

#include "catalog/remote/download.h"
#include "catalog/remote/filecache.h"
#include "catalog/remote/remotecatalogue.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>

#include <unistd.h>

Q_LOGGING_CATEGORY(lcRemoteInstall, "scriva.remote.install")

namespace {

// Accepts a single path component that is not hidden: no slash, backslash or NUL, and no leading
// dot, which also rules out "." and "..". So "Serif-Bold.otf" passes, while "../x.otf",
// "sub/x.otf" and ".hidden" are refused.
bool isPlainName(const QString &name)
{
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && !name.contains(QChar(0))
           && name != QLatin1String(".") && name != QLatin1String("..") && !name.startsWith(u'.');
}

} // namespace

// Each name in a font's files becomes one File, with the font's extension appended when it has
// one: "Serif" with "otf" gives "Serif.otf". Download details pair with files by index, so a file
// past the end of downloads gets no url.
RemotePackInstall::RemotePackInstall(const RemoteCatalogue *catalogue, FontsPack pack, Services services,
                                     QObject *parent)
    : QObject(parent)
    , m_source(catalogue->source())
    , m_pack(std::move(pack))
    , m_services(std::move(services))
{
    for (const CustomFont &font : m_pack.fonts) {
        for (qsizetype i = 0; i < font.files.size(); ++i) {
            File file;
            file.font = font.name;
            file.fileName = font.extension.isEmpty() ? font.files[i] : font.files[i] + u'.' + font.extension;
            if (i < font.downloads.size()) {
                file.expected = font.downloads[i];
                file.url = catalogue->fileUrl(file.expected);
            }
            m_totalBytes += file.expected.size;
            m_files.append(file);
        }
    }
}

RemotePackInstall::~RemotePackInstall()
{
    unpinAll();
}

// The folder is named by the first 32 hex digits of the SHA-256 of the key's UTF-8 bytes, so every
// key maps to a name of fixed length made only of hex digits.
QString RemotePackInstall::stagingFolder(const QString &stagingRoot, const QString &packKey)
{
    return stagingRoot + u'/'
           + QString::fromLatin1(QCryptographicHash::hash(packKey.toUtf8(), QCryptographicHash::Sha256).toHex().left(32));
}

FontsPack RemotePackInstall::keyedPack(const CatalogueSource &source, FontsPack pack)
{
    pack.productId = source.packKey(pack.productId);
    return pack;
}

// A finished file counts its expected size, a file in flight counts what it has received so far,
// and any other file counts nothing.
qint64 RemotePackInstall::bytesDone() const
{
    qint64 done = 0;
    for (const File &file : m_files)
        done += file.done ? file.expected.size : file.download ? file.download->received() : 0;
    return done;
}

// A running attempt is left alone. Otherwise earlier downloads are deleted and every file is
// marked not done. A pack with no files goes straight to install(). kConcurrency calls to
// startNext then fill the slots; each call stops once the files run out, so a two-file pack starts
// two downloads.
void RemotePackInstall::start()
{
    if (m_status == Status::Downloading || m_status == Status::Installing)
        return;
    m_failures.clear();
    m_filesDone = 0;
    m_next = 0;
    for (File &file : m_files) {
        file.done = false;
        delete file.download;
        file.download = nullptr;
    }
    setStatus(Status::Downloading);
    Q_EMIT progressChanged();
    if (m_files.isEmpty()) {
        install();
        return;
    }
    for (int i = 0; i < kConcurrency; ++i)
        startNext();
}

// Only a downloading install can be cancelled. The status is set first, so that startNext, called
// as downloads finish, starts nothing new.
void RemotePackInstall::cancel()
{
    if (m_status != Status::Downloading)
        return;
    setStatus(Status::Cancelled);
    for (File &file : m_files)
        if (file.download)
            file.download->cancel();
}

void RemotePackInstall::startNext()
{
    if (m_status != Status::Downloading || m_next >= m_files.size())
        return;
    // The lambda below captures this reference. m_files changes size only in the constructor, so
    // the reference stays valid for the attempt.
    File &file = m_files[m_next++];
    ++m_running;
    // The install is the Download's parent, so the Download goes with it.
    file.download = new Download(m_services.network, m_services.cache, file.url, file.expected, m_services.options, this);
    connect(file.download, &Download::progress, this, &RemotePackInstall::progressChanged);
    connect(file.download, &Download::finished, this, [this, &file] { fileFinished(file); });
    file.download->start();
}

void RemotePackInstall::fileFinished(File &file)
{
    --m_running;
    switch (file.download->status()) {
    case Download::Status::Done:
        file.done = true;
        ++m_filesDone;
        // Kept in the cache until the installer has copied it.
        m_services.cache->pin(file.expected.sha256);
        m_pinned.append(file.expected.sha256);
        break;
    case Download::Status::Failed:
        m_failures.append({file.font, file.fileName, file.download->error()});
        qCInfo(lcRemoteInstall) << m_pack.productId << file.fileName << "failed:" << file.download->error();
        break;
    // Any other status records neither a success nor a failure.
    default:
        break;
    }
    Q_EMIT progressChanged();
    startNext();
    // Waits while any download runs, or, while still downloading, while files remain to be
    // started.
    if (m_running > 0 || (m_status == Status::Downloading && m_next < m_files.size()))
        return;
    // cancel() has already set Cancelled, so the attempt only releases its pins and reports that
    // it finished.
    if (m_status == Status::Cancelled) {
        unpinAll();
        Q_EMIT finished();
        return;
    }
    if (!m_failures.isEmpty()) {
        unpinAll();
        setStatus(Status::Failed);
        Q_EMIT finished();
        return;
    }
    install();
}

// Clears the staging folder first so that no file from an earlier staging lingers. Every file's
// problem is recorded rather than only the first, and the result is true only when there are no
// failures.
bool RemotePackInstall::stage()
{
    const QString folder = stagingFolder(m_services.stagingRoot, m_source.packKey(m_pack.productId));
    QDir(folder).removeRecursively();
    const QString fonts = folder + QStringLiteral("/fonts");
    // If the folder cannot be made, every file is reported with the same reason.
    if (!QDir().mkpath(fonts)) {
        for (const File &file : m_files)
            m_failures.append({file.font, file.fileName, QStringLiteral("the staging folder could not be made")});
        return false;
    }
    for (const File &file : m_files) {
        if (!isPlainName(file.fileName)) {
            m_failures.append({file.font, file.fileName, QStringLiteral("its name is not a plain file name")});
            continue;
        }
        const std::optional<QString> cached = m_services.cache->path(file.expected.sha256);
        const QString target = fonts + u'/' + file.fileName;
        // A hard link costs no space; a copy where the file system has none.
        const bool placed = cached
                            && (::link(QFile::encodeName(*cached).constData(), QFile::encodeName(target).constData()) == 0
                                || QFile::exists(target) || QFile::copy(*cached, target));
        if (!placed)
            m_failures.append({file.font, file.fileName, QStringLiteral("the downloaded file went from the cache")});
    }
    return m_failures.isEmpty();
}

// A failed stage ends as Failed. Otherwise the installer's outcome replaces m_failures.
// NotRemembered adds one entry with no font or file name, carrying the store error, and that
// outcome, like every status but Installed, ends as Failed.
void RemotePackInstall::install()
{
    if (!stage()) {
        unpinAll();
        setStatus(Status::Failed);
        Q_EMIT finished();
        return;
    }
    setStatus(Status::Installing);
    const QString key = m_source.packKey(m_pack.productId);
    // Held as a member so that the installer lives until installFinished arrives.
    m_installer = std::make_unique<FontInstaller>(Bundle(stagingFolder(m_services.stagingRoot, key)),
                                                  m_services.defaults, m_services.fontManager);
    connect(m_installer.get(), &FontInstaller::installFinished, this, [this](const InstallOutcome &outcome) {
        unpinAll();
        m_failures = outcome.failures;
        if (outcome.status == InstallOutcome::Status::NotRemembered)
            m_failures.append({QString(), QString(), outcome.storeError});
        setStatus(outcome.status == InstallOutcome::Status::Installed ? Status::Installed : Status::Failed);
        Q_EMIT finished();
    });
    m_installer->installPack(keyedPack(m_source, m_pack));
}

// Emits only on a real change, so setting the current status again sends nothing.
void RemotePackInstall::setStatus(Status status)
{
    if (m_status == status)
        return;
    m_status = status;
    Q_EMIT statusChanged();
}

// Clearing the list lets a later call, such as the destructor's, run without unpinning anything
// twice.
void RemotePackInstall::unpinAll()
{
    for (const QString &sha256 : std::as_const(m_pinned))
        m_services.cache->unpin(sha256);
    m_pinned.clear();
}
