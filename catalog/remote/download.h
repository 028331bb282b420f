#pragma once

#include "catalog/fontspack.h"
#include "catalog/remote/remotepolicy.h"

#include <QFile>
#include <QObject>
#include <QNetworkReply>
#include <QPointer>
#include <QUrl>

class FileCache;
class QNetworkAccessManager;

// One font file of a remote catalogue fetched into the cache. The bytes go to the
// cache's partial/ folder first and reach files/ only once their size and SHA-256
// are those the catalogue declares; an interrupted download resumes from what the
// partial file holds, with a Range request. A file already cached is done at once.
class Download : public QObject
{
    Q_OBJECT
public:
    enum class Status { Waiting, Running, Done, Failed, Cancelled };
    Q_ENUM(Status)

    Download(QNetworkAccessManager *network, FileCache *cache, QUrl url, FileDownload expected,
             NetworkOptions options, QObject *parent = nullptr);
    ~Download() override;

    // Starts fetching; finished() follows, also for a file already cached.
    void start();
    // Stops the transfer, keeping what arrived for the next attempt.
    void cancel();

    [[nodiscard]] Status status() const { return m_status; }
    [[nodiscard]] const FileDownload &expected() const { return m_expected; }
    // Bytes held so far, those of an earlier attempt included.
    [[nodiscard]] qint64 received() const { return m_received; }
    // Done: the checked file in the cache.
    [[nodiscard]] QString path() const { return m_path; }
    // Failed: why, in a sentence.
    [[nodiscard]] QString error() const { return m_error; }

Q_SIGNALS:
    void progress(qint64 received, qint64 total);
    void finished();

private:
    void onMetaData();
    void onReadyRead();
    void onFinished();
    // Checks the whole partial file and moves it into the cache.
    void complete();
    void fail(const QString &reason, bool keepPartial);
    void end(Status status);

    QNetworkAccessManager *m_network;
    FileCache *m_cache;
    QUrl m_url;
    FileDownload m_expected;
    NetworkOptions m_options;
    QPointer<QNetworkReply> m_reply;
    QFile m_part;
    Status m_status = Status::Waiting;
    qint64 m_received = 0;
    bool m_accepting = false; // the answer's body goes into the partial file
    QString m_path;
    QString m_error;
};
