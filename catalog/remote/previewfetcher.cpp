/*
 * Turns preview requests into at most kConcurrency Download objects at once, kept by file digest
 * and fed from a queue taken from its end. Each queued entry is one pack. Packs that share a file
 * attach to the same download. When that download finishes, it leaves m_running, is deleted later
 * and frees a slot for startNext(); then each pack hears through its own handler.
 */
#include "catalog/remote/previewfetcher.h"

#include "catalog/remote/download.h"
#include "catalog/remote/filecache.h"
#include "catalog/remote/remotecatalogue.h"

#include <QTimer>

PreviewFetcher::PreviewFetcher(QNetworkAccessManager *network, FileCache *cache, NetworkOptions options,
                               QObject *parent)
    : QObject(parent)
    , m_network(network)
    , m_cache(cache)
    , m_options(std::move(options))
{
}

PreviewFetcher::~PreviewFetcher() = default;

std::optional<FileDownload> PreviewFetcher::previewFile(const FontsPack &pack)
{
    // Files and downloads are paired by index up to the shorter list; the first match across all
    // fonts wins.
    for (const CustomFont &font : pack.fonts)
        for (qsizetype i = 0; i < font.files.size() && i < font.downloads.size(); ++i)
            if (font.files[i] == pack.previewTextFamilyName)
                return font.downloads[i];
    return std::nullopt;
}

QString PreviewFetcher::cachedPreview(const FontsPack &pack) const
{
    const std::optional<FileDownload> file = previewFile(pack);
    // path() also marks the file as used, so a preview being shown is not among the first files
    // trimmed.
    return file && m_cache->contains(file->sha256) ? m_cache->path(file->sha256).value_or(QString()) : QString();
}

void PreviewFetcher::request(const RemoteCatalogue *catalogue, const FontsPack &pack)
{
    const std::optional<FileDownload> file = previewFile(pack);
    if (!file) {
        // Queued on the event loop, so previewFailed() is never emitted from inside request().
        QTimer::singleShot(0, this, [this, id = pack.productId] {
            Q_EMIT previewFailed(id, QStringLiteral("the pack names no file for its preview"));
        });
        return;
    }
    // Dropping any queued entry of the same pack keeps it queued once, now at the end, where it is
    // taken next.
    forget(pack);
    m_queue.append({pack.productId, catalogue->fileUrl(*file), *file});
    startNext();
}

void PreviewFetcher::forget(const FontsPack &pack)
{
    m_queue.removeIf([&pack](const Wanted &wanted) { return wanted.productId == pack.productId; });
}

void PreviewFetcher::startNext()
{
    while (m_running.size() < kConcurrency && !m_queue.isEmpty()) {
        const Wanted wanted = m_queue.takeLast();
        // Several packs may share one file: one download serves them all.
        Download *download = m_running.value(wanted.file.sha256);
        if (!download) {
            download = new Download(m_network, m_cache, wanted.url, wanted.file, m_options, this);
            m_running.insert(wanted.file.sha256, download);
            // This handler is connected before any pack's, so the slot is freed and the next fetch
            // started before packs are told; deleteLater() keeps the download readable by their
            // handlers.
            connect(download, &Download::finished, this, [this, download, sha256 = wanted.file.sha256] {
                m_running.remove(sha256);
                download->deleteLater();
                startNext();
            });
            download->start();
        }
        // Added for every pack that wants this file, whether its download is new or already
        // running.
        connect(download, &Download::finished, this, [this, download, id = wanted.productId] {
            if (download->status() == Download::Status::Done)
                Q_EMIT previewReady(id, download->path());
            else
                Q_EMIT previewFailed(id, download->error());
        });
    }
}
