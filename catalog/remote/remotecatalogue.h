#pragma once

#include "catalog/fontspack.h"
#include "catalog/remote/cataloguesource.h"
#include "catalog/remote/remotepolicy.h"

#include <QDateTime>
#include <QFutureWatcher>
#include <QList>
#include <QLocale>
#include <QObject>
#include <QNetworkReply>
#include <QPointer>

class QNetworkAccessManager;

// One remote catalogue: its last verified copy, kept on disk, and its refreshes.
//
// A copy is shown only when its signature verifies against the source's key, on
// every reading, the one from disk at start included. A refresh asks with the
// copy's ETag and Last-Modified, so a start with nothing new costs one small
// request; a refresh that fails in any way (network, HTTP status, size, signature,
// format) leaves the copy shown as it was and says why.
class RemoteCatalogue : public QObject
{
    Q_OBJECT
public:
    enum class Status {
        Empty,   // no verified copy: nothing shown (see error())
        Current, // the copy was confirmed or fetched by this run's last refresh
        Offline, // the copy shown is the one on disk; the last refresh failed
    };
    Q_ENUM(Status)

    // `folder` keeps this catalogue's copy (the caller gives each source its own).
    RemoteCatalogue(CatalogueSource source, QString folder, QNetworkAccessManager *network,
                    NetworkOptions options = {}, QObject *parent = nullptr);
    ~RemoteCatalogue() override;

    [[nodiscard]] const CatalogueSource &source() const { return m_source; }
    [[nodiscard]] Status status() const { return m_status; }
    // Why the last refresh or reading failed; empty after a good one.
    [[nodiscard]] QString error() const { return m_error; }
    // The packs of the copy shown, in catalogue order, with their downloads and
    // without their licences (see packsWithLicences()).
    [[nodiscard]] const QList<FontsPack> &packs() const { return m_packs; }
    // The copy shown with its licences, read anew from disk (the licences screen).
    [[nodiscard]] QList<FontsPack> packsWithLicences() const;
    // When the copy shown was last fetched or confirmed by the server.
    [[nodiscard]] QDateTime lastGoodFetch() const { return m_lastGoodFetch; }
    // "Offline: catalogue of 14 December" while offline with a copy; empty otherwise.
    [[nodiscard]] QString offlineNote(const QLocale &locale = QLocale()) const;
    [[nodiscard]] bool isRefreshing() const { return m_reply != nullptr || m_refreshAfterLoading; }
    // Whether the copy on disk is being read.
    [[nodiscard]] bool isLoadingSaved() const { return m_loading != nullptr; }

    // Reads the copy on disk on a thread of the pool, checking its signature again
    // (a large catalogue takes a second or more); savedLoaded() follows. Status
    // becomes Offline with a copy (until a refresh confirms it), Empty without one.
    void loadSaved();
    // Asks the server for a newer catalogue; refreshed() follows. Made while the
    // copy on disk is read, the request waits for it, to ask with its ETag.
    void refresh();

    // A file's address: its url resolved against the catalogue's.
    [[nodiscard]] QUrl fileUrl(const FileDownload &download) const;

Q_SIGNALS:
    void packsChanged();
    void savedLoaded();
    void statusChanged();
    void refreshed();

private:
    struct Saved;
    void applySaved(Saved saved);
    void startRefresh();
    void fetchSignature(QByteArray catalogue, QByteArray etag, QByteArray lastModified);
    // Checks the signature and decodes; the packs, or nothing with `error` set.
    static std::optional<QList<FontsPack>> verified(const QByteArray &catalogue, const QByteArray &signature,
                                                    const QString &publicKey, QString *error);
    static Saved readSaved(const QString &folder, const QString &publicKey);
    void save(const QByteArray &catalogue, const QByteArray &signature, const QByteArray &etag,
              const QByteArray &lastModified);
    void saveState();
    void failRefresh(const QString &reason);
    void setStatus(Status status);
    // Starts a GET held to the rules of every request; body larger than `limit` is refused.
    QNetworkReply *get(const QUrl &url, qint64 limit, const QList<std::pair<QByteArray, QByteArray>> &headers = {});
    // The reply's failure as a sentence, or nothing when it brought a body or a 304.
    std::optional<QString> failureOf(QNetworkReply *reply) const;

    CatalogueSource m_source;
    QString m_folder;
    QNetworkAccessManager *m_network;
    NetworkOptions m_options;
    QPointer<QNetworkReply> m_reply;
    QFutureWatcher<Saved> *m_loading = nullptr;
    bool m_refreshAfterLoading = false;
    Status m_status = Status::Empty;
    QString m_error;
    QList<FontsPack> m_packs;
    QDateTime m_lastGoodFetch;
    // Of the copy shown, as its server gave them.
    QByteArray m_etag;
    QByteArray m_lastModified;
    QString m_savedFile;
    QByteArray m_savedSignature;
};
