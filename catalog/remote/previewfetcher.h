#pragma once

#include "catalog/fontspack.h"
#include "catalog/remote/remotepolicy.h"

#include <QHash>
#include <QObject>
#include <QStringList>

class Download;
class FileCache;
class QNetworkAccessManager;
class RemoteCatalogue;

// Fetches the preview fonts of remote packs as their cards come on screen: the file
// whose name is the pack's previewTextFamilyName, into the file cache, checked like
// every download, a few at a time, the most recently asked for first. A card that
// leaves the screen before its turn is dropped from the queue.
class PreviewFetcher : public QObject
{
    Q_OBJECT
public:
    static constexpr int kConcurrency = 4;

    PreviewFetcher(QNetworkAccessManager *network, FileCache *cache, NetworkOptions options = {},
                   QObject *parent = nullptr);
    ~PreviewFetcher() override;

    // The cached preview font of the pack, or empty (not yet, or the pack names no
    // such file).
    [[nodiscard]] QString cachedPreview(const FontsPack &pack) const;
    // Asks for the pack's preview font; previewReady() or previewFailed() follows,
    // at once when it is cached.
    void request(const RemoteCatalogue *catalogue, const FontsPack &pack);
    // The card is off screen: its fetch is not started if it has not been.
    void forget(const FontsPack &pack);

    // The file that draws the pack's preview: the first of its files whose name is
    // previewTextFamilyName.
    [[nodiscard]] static std::optional<FileDownload> previewFile(const FontsPack &pack);

Q_SIGNALS:
    void previewReady(const QString &productId, const QString &path);
    void previewFailed(const QString &productId, const QString &reason);

private:
    struct Wanted
    {
        QString productId;
        QUrl url;
        FileDownload file;
    };
    void startNext();

    QNetworkAccessManager *m_network;
    FileCache *m_cache;
    NetworkOptions m_options;
    QList<Wanted> m_queue; // the last asked for at the end
    QHash<QString, Download *> m_running; // by the file's digest
};
