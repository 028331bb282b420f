/*
 * Fetches one font file of a remote catalogue into a FileCache, resuming from a partial file whose
 * path is derived from the expected SHA-256. start first reuses a cached copy, then applies the
 * remote policy, opens the partial file and asks for the missing bytes with a Range header.
 * onMetaData decides whether the reply's body is accepted, onReadyRead appends it while enforcing
 * the declared size, and onFinished sorts out the outcome. complete checks the size and digest
 * before handing the file to the cache, and every path ends in end.
 */
#include "catalog/remote/download.h"

#include "catalog/remote/filecache.h"

#include <QCryptographicHash>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTimer>

Q_LOGGING_CATEGORY(lcDownload, "scriva.remote.download")

namespace {

// The SHA-256 of a file read in blocks, or nothing when it cannot be read.
std::optional<QString> sha256Of(QFile &file)
{
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return std::nullopt;
    // toHex gives lowercase digits, the form the catalogue uses, so the digest can be compared
    // with it as a plain string.
    return QString::fromLatin1(hash.result().toHex());
}

} // namespace

Download::Download(QNetworkAccessManager *network, FileCache *cache, QUrl url, FileDownload expected,
                   NetworkOptions options, QObject *parent)
    : QObject(parent)
    , m_network(network)
    , m_cache(cache)
    , m_url(std::move(url))
    , m_expected(std::move(expected))
    , m_options(std::move(options))
{
}

Download::~Download()
{
    // The reply is disconnected first, so the finished signal that abort raises never reaches this
    // object while it is being destroyed.
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

void Download::start()
{
    // A second start while running does nothing. After Done, Failed or Cancelled, start runs again
    // and clears the old error.
    if (m_status == Status::Running)
        return;
    m_status = Status::Running;
    m_error.clear();
    if (const std::optional<QString> cached = m_cache->path(m_expected.sha256)) {
        m_path = *cached;
        m_received = m_expected.size;
        // Even a cached file reports through the event loop, so finished arrives after the caller
        // has connected to it, never from inside start.
        QTimer::singleShot(0, this, [this] { end(Status::Done); });
        return;
    }
    if (const std::optional<QString> refused = RemotePolicy::refusal(m_url)) {
        QTimer::singleShot(0, this, [this, reason = *refused] { fail(reason, true); });
        return;
    }

    m_part.setFileName(m_cache->partialPath(m_expected.sha256));
    // ReadWrite keeps the bytes already on disk, which is what lets a download resume.
    if (!m_part.open(QIODevice::ReadWrite)) {
        QTimer::singleShot(0, this, [this, reason = m_part.errorString()] {
            fail(QStringLiteral("could not be kept on disk: %1").arg(reason), true);
        });
        return;
    }
    m_received = m_part.size();
    // A partial file longer than declared cannot be a prefix of the right file, so it is emptied.
    // For example, a declared size of 1000 and 1200 bytes on disk start over at 0.
    if (m_received > m_expected.size) {
        m_part.resize(0);
        m_received = 0;
    }
    // Seeking to the end makes later writes append.
    m_part.seek(m_received);
    // Killed after the last byte but before the check: nothing left to fetch.
    if (m_received == m_expected.size) {
        m_part.close();
        QTimer::singleShot(0, this, &Download::complete);
        return;
    }

    QNetworkRequest request(m_url);
    RemotePolicy::prepare(request, m_options);
    // Ranges count the bytes of the file itself, not of a compressed form.
    request.setRawHeader("Accept-Encoding", "identity");
    if (m_received > 0)
        request.setRawHeader("Range", "bytes=" + QByteArray::number(m_received) + '-');
    m_reply = m_network->get(request);
    connect(m_reply, &QNetworkReply::redirected, this, [this](const QUrl &to) {
        if (const std::optional<QString> refused = RemotePolicy::redirectRefusal(m_url, to)) {
            // Setting m_error before the abort makes onFinished report the policy's reason rather
            // than a stall.
            m_error = *refused;
            m_reply->abort();
            return;
        }
        Q_EMIT m_reply->redirectAllowed();
    });
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &Download::onMetaData);
    connect(m_reply, &QNetworkReply::readyRead, this, &Download::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &Download::onFinished);
}

void Download::cancel()
{
    if (m_status != Status::Running)
        return;
    // The status changes before the abort, so onReadyRead discards late bytes and onFinished ends
    // as Cancelled.
    m_status = Status::Cancelled;
    if (m_reply)
        m_reply->abort();
}

void Download::onMetaData()
{
    const int code = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (code == 206) {
        // The part must start where ours ends; anything else starts over.
        static const QRegularExpression range(QStringLiteral("^bytes (\\d+)-"));
        const QRegularExpressionMatch match = range.match(QString::fromLatin1(m_reply->rawHeader("Content-Range")));
        // For example, "bytes 4096-9999/10000" is accepted only when 4096 bytes are already held.
        m_accepting = match.hasMatch() && match.captured(1).toLongLong() == m_received;
        if (!m_accepting) {
            m_error = QStringLiteral("the server sent another part of the file than asked for");
            m_reply->abort();
        }
    } else if (code == 200) {
        // A 200 carries the whole file, so what was on disk is dropped and writing restarts at 0.
        m_accepting = true;
        m_part.resize(0);
        m_part.seek(0);
        m_received = 0;
    } else {
        // Bodies of other statuses are not written; onFinished reports their code.
        m_accepting = false;
        return;
    }
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    // Content-Length counts only this reply's body, so it is added to the bytes already held. With
    // 4096 held, 6000 more and 10000 declared, the transfer is aborted early.
    if (m_accepting && length.isValid() && m_received + length.toLongLong() > m_expected.size) {
        m_error = QStringLiteral("larger than the %1 bytes the catalogue declares").arg(m_expected.size);
        m_reply->abort();
    }
}

void Download::onReadyRead()
{
    if (!m_accepting || m_status != Status::Running) {
        // The body is still drained so the reply does not keep buffering it.
        m_reply->readAll();
        return;
    }
    const QByteArray bytes = m_reply->readAll();
    // The size is checked on each chunk as well, because Content-Length may be absent.
    if (m_received + bytes.size() > m_expected.size) {
        m_error = QStringLiteral("larger than the %1 bytes the catalogue declares").arg(m_expected.size);
        m_part.resize(0);
        m_reply->abort();
        return;
    }
    // Flushing each chunk keeps the disk in step with m_received, so a later start resumes from
    // what was really written.
    if (m_part.write(bytes) != bytes.size() || !m_part.flush()) {
        m_error = QStringLiteral("could not be written to disk: %1").arg(m_part.errorString());
        m_part.resize(0);
        m_reply->abort();
        return;
    }
    m_received += bytes.size();
    Q_EMIT progress(m_received, m_expected.size);
}

void Download::onFinished()
{
    QNetworkReply *reply = m_reply;
    // m_reply is cleared first, so the destructor and cancel no longer touch a finished reply.
    m_reply = nullptr;
    reply->deleteLater();
    m_part.close();
    if (m_status == Status::Cancelled) {
        // A cancelled download keeps its partial file for a later start.
        end(Status::Cancelled);
        return;
    }
    if (!m_error.isEmpty()) {
        // After an abort of our own, the partial file is kept only if it holds some bytes but
        // fewer than declared; one emptied on overflow or a write error is removed.
        fail(m_error, m_part.size() > 0 && m_part.size() < m_expected.size);
        return;
    }
    const int code = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // An abort without a reason of ours is reported as a stall of stallTimeoutMs. It is checked
    // before the status code, which an aborted reply may still carry.
    if (reply->error() == QNetworkReply::OperationCanceledError) {
        fail(QStringLiteral("the server stopped sending (no data for %1 s)").arg(m_options.stallTimeoutMs / 1000.0), true);
        return;
    }
    // Code 0 means no HTTP status arrived, which is left to the transfer-error check below.
    if (code != 0 && code != 200 && code != 206) {
        fail(QStringLiteral("the server answered HTTP %1").arg(code), true);
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        fail(QStringLiteral("the transfer failed: %1").arg(reply->errorString()), true);
        return;
    }
    complete();
}

void Download::complete()
{
    // This is also reached from start when the partial file already has the declared size. A short
    // file is kept for resuming and an oversized one is removed.
    if (m_part.size() != m_expected.size) {
        fail(QStringLiteral("%1 bytes arrived where the catalogue declares %2").arg(m_part.size()).arg(m_expected.size),
             m_part.size() < m_expected.size);
        return;
    }
    // sha256Of reopens the closed partial file and reads it from the start.
    const std::optional<QString> digest = sha256Of(m_part);
    m_part.close();
    if (!digest) {
        fail(QStringLiteral("could not be read back: %1").arg(m_part.errorString()), false);
        return;
    }
    if (*digest != m_expected.sha256) {
        // A wrong digest removes the whole file, since resuming it could not make it right.
        fail(QStringLiteral("its SHA-256 does not match the catalogue's"), false);
        return;
    }
    QString error;
    // The cache's own error text becomes the failure reason.
    const std::optional<QString> path = m_cache->insert(m_part.fileName(), m_expected.sha256, &error);
    if (!path) {
        fail(error, false);
        return;
    }
    m_path = *path;
    end(Status::Done);
}

void Download::fail(const QString &reason, bool keepPartial)
{
    m_error = reason;
    // What arrived stays only where it can go on; a file that proved wrong goes.
    if ((!keepPartial || m_part.size() == 0) && !m_part.fileName().isEmpty())
        QFile::remove(m_part.fileName());
    qCInfo(lcDownload) << m_url.toDisplayString() << "failed after" << m_received << "bytes:" << reason;
    end(Status::Failed);
}

void Download::end(Status status)
{
    // The status is set before finished is emitted, so connected slots see the final state.
    m_status = status;
    Q_EMIT finished();
}
