/*
 * Keeps one catalogue's verified copy on disk and replaces it through conditional refreshes. A
 * refresh is two chained GETs, the catalogue and then the .sig beside it. Both share m_reply, so
 * at most one is in flight, and each handler clears m_reply before acting. A new copy is verified,
 * written under its digest and then named in state.json; loadSaved() reads and verifies that pair
 * on a pool thread, and applySaved() adopts it unless a refresh got there first. get() holds every
 * request to RemotePolicy's rules, and failureOf() turns any reply into one sentence or nothing.
 */
#include "catalog/remote/remotecatalogue.h"

#include "catalog/remote/signature.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QPromise>
#include <QSaveFile>
#include <QThreadPool>

Q_LOGGING_CATEGORY(lcRemote, "scriva.remote")

namespace {

// Name of the dynamic property that carries why get() aborted a reply; failureOf() reads it back.
const char *const kRefusal = "refusal";

// A file larger than `limit` gives nothing without being read, as does one that cannot be opened.
std::optional<QByteArray> readAll(const QString &path, qint64 limit)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > limit)
        return std::nullopt;
    return file.readAll();
}

bool writeWhole(const QString &path, const QByteArray &bytes)
{
    // QSaveFile writes beside `path` and renames over it on commit(), so readers see the old bytes
    // or all the new ones; a short write leaves `path` as it was.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

} // namespace

RemoteCatalogue::RemoteCatalogue(CatalogueSource source, QString folder, QNetworkAccessManager *network,
                                 NetworkOptions options, QObject *parent)
    : QObject(parent)
    , m_source(std::move(source))
    , m_folder(std::move(folder))
    , m_network(network)
    , m_options(std::move(options))
{
    QDir().mkpath(m_folder);
}

RemoteCatalogue::~RemoteCatalogue()
{
    // Disconnected first, so the finished() that abort() brings reaches no handler of this object
    // while it is being destroyed.
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

QString RemoteCatalogue::offlineNote(const QLocale &locale) const
{
    // Only an Offline catalogue with a known fetch time gets a note; the day is taken in local
    // time, not UTC.
    if (m_status != Status::Offline || !m_lastGoodFetch.isValid())
        return {};
    return QStringLiteral("Offline: catalogue of %1").arg(locale.toString(m_lastGoodFetch.toLocalTime().date(), QStringLiteral("d MMMM")));
}

struct RemoteCatalogue::Saved
{
    std::optional<QList<FontsPack>> packs;
    QString error;
    QString file;
    QByteArray signature;
    QByteArray etag;
    QByteArray lastModified;
    QDateTime fetched;
};

RemoteCatalogue::Saved RemoteCatalogue::readSaved(const QString &folder, const QString &publicKey)
{
    Saved saved;
    // A missing, oversized (over 1 << 16 = 65536 bytes) or unparsable state.json gives an empty
    // object, so every field below reads as empty.
    const QJsonObject state =
        QJsonDocument::fromJson(readAll(folder + QStringLiteral("/state.json"), 1 << 16).value_or(QByteArray())).object();
    saved.file = state[u"file"].toString();
    saved.signature = QByteArray::fromBase64(state[u"signature"].toString().toLatin1());
    // The copy's name is made here from its digest, never read from elsewhere.
    static const QRegularExpression savedName(QStringLiteral("^catalogue-[0-9a-f]{64}\\.json$"));
    std::optional<QByteArray> bytes;
    // A name that does not match is never joined to the folder, so state.json cannot name a file
    // elsewhere.
    if (savedName.match(saved.file).hasMatch())
        bytes = readAll(folder + u'/' + saved.file, RemotePolicy::kMaxCatalogueSize);
    // With no copy, packs and error both stay empty, which applySaved() turns into Empty without a
    // warning.
    if (!bytes)
        return saved;
    // A refused copy leaves packs empty with error set; the validators below are still read, but
    // applySaved() uses them only with packs.
    saved.packs = verified(*bytes, saved.signature, publicKey, &saved.error);
    saved.etag = state[u"etag"].toString().toLatin1();
    saved.lastModified = state[u"lastModified"].toString().toLatin1();
    saved.fetched = QDateTime::fromString(state[u"fetched"].toString(), Qt::ISODate);
    return saved;
}

void RemoteCatalogue::loadSaved()
{
    if (m_loading)
        return;
    // The worker holds only its inputs and the promise: this object may go first.
    auto promise = std::make_shared<QPromise<Saved>>();
    // The watcher is a child of this object, so its handler goes with it and never reaches a
    // destroyed catalogue.
    m_loading = new QFutureWatcher<Saved>(this);
    connect(m_loading, &QFutureWatcher<Saved>::finished, this, [this] {
        // m_loading is cleared before applySaved(), so isLoadingSaved() is already false when
        // savedLoaded() is emitted.
        Saved saved = m_loading->result();
        m_loading->deleteLater();
        m_loading = nullptr;
        applySaved(std::move(saved));
    });
    m_loading->setFuture(promise->future());
    QThreadPool::globalInstance()->start([promise, folder = m_folder, key = m_source.publicKey] {
        promise->start();
        promise->addResult(readSaved(folder, key));
        promise->finish();
    });
}

void RemoteCatalogue::applySaved(Saved saved)
{
    // A refresh that finished meanwhile has the newer copy.
    if (m_status == Status::Current) {
        // The copy just read is dropped, yet savedLoaded() still tells those waiting for it.
        Q_EMIT savedLoaded();
        return;
    }
    // The warning is only for a copy that was found but refused; no copy at all is simply Empty.
    if (!saved.packs) {
        if (!saved.error.isEmpty())
            qCWarning(lcRemote) << m_source.name << "saved copy refused:" << saved.error;
        setStatus(Status::Empty);
    } else {
        m_packs = std::move(*saved.packs);
        m_savedFile = saved.file;
        m_savedSignature = saved.signature;
        m_etag = saved.etag;
        m_lastModified = saved.lastModified;
        m_lastGoodFetch = saved.fetched;
        m_error.clear();
        // Offline until a refresh confirms the copy with a 304 or replaces it.
        setStatus(Status::Offline);
        Q_EMIT packsChanged();
    }
    Q_EMIT savedLoaded();
    // A refresh asked for during the read starts only now, so it is sent with the loaded ETag and
    // Last-Modified.
    if (m_refreshAfterLoading) {
        m_refreshAfterLoading = false;
        startRefresh();
    }
}

QList<FontsPack> RemoteCatalogue::packsWithLicences() const
{
    // Decoded with every field, licences included, from the copy shown; empty when there is none,
    // or it cannot be read or decoded.
    if (m_savedFile.isEmpty())
        return {};
    const std::optional<QByteArray> bytes = readAll(m_folder + u'/' + m_savedFile, RemotePolicy::kMaxCatalogueSize);
    if (!bytes)
        return {};
    std::optional<FontsPacks> decoded = decodeFontsPacks(*bytes, PackFields::All, Downloads::Required);
    return decoded ? std::move(decoded->packs) : QList<FontsPack>();
}

void RemoteCatalogue::refresh()
{
    // While a refresh is under way or waiting for the read, this call does nothing, and
    // refreshed() follows once.
    if (m_reply || m_refreshAfterLoading)
        return;
    if (m_loading) {
        m_refreshAfterLoading = true;
        return;
    }
    startRefresh();
}

void RemoteCatalogue::startRefresh()
{
    QList<std::pair<QByteArray, QByteArray>> headers;
    // Conditional headers go only with a saved copy, since a 304 needs a copy to keep showing.
    if (!m_savedFile.isEmpty()) {
        if (!m_etag.isEmpty())
            headers.append({"If-None-Match", m_etag});
        if (!m_lastModified.isEmpty())
            headers.append({"If-Modified-Since", m_lastModified});
    }
    m_reply = get(m_source.url, RemotePolicy::kMaxCatalogueSize, headers);
    // A refused URL gives null, and failRefresh() follows from the event loop.
    if (!m_reply)
        return;
    connect(m_reply, &QNetworkReply::finished, this, [this] {
        // m_reply is cleared first, so a refresh asked for from a refreshed() handler is not taken
        // as one still running.
        QNetworkReply *reply = m_reply;
        m_reply = nullptr;
        reply->deleteLater();
        const int code = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // A 304 with no saved copy falls through to failureOf(), which reports it as HTTP 304.
        if (code == 304 && !m_savedFile.isEmpty()) {
            qCInfo(lcRemote) << m_source.name << "not modified";
            // A 304 confirms the copy: the packs stay, and only the fetch time changes and is
            // saved.
            m_lastGoodFetch = QDateTime::currentDateTimeUtc();
            saveState();
            m_error.clear();
            setStatus(Status::Current);
            Q_EMIT refreshed();
            return;
        }
        if (const std::optional<QString> failure = failureOf(reply)) {
            failRefresh(*failure);
            return;
        }
        // The body and its validators are handed on and saved only if the signature verifies.
        fetchSignature(reply->readAll(), reply->rawHeader("ETag"), reply->rawHeader("Last-Modified"));
    });
}

void RemoteCatalogue::fetchSignature(QByteArray catalogue, QByteArray etag, QByteArray lastModified)
{
    QUrl signatureUrl = m_source.url;
    // The signature sits beside the catalogue, the query kept: a path /c/catalogue.json becomes
    // /c/catalogue.json.sig.
    signatureUrl.setPath(signatureUrl.path() + QStringLiteral(".sig"));
    // The limit is a signature's size, so any longer body is aborted.
    m_reply = get(signatureUrl, RemotePolicy::kSignatureSize);
    if (!m_reply)
        return;
    connect(m_reply, &QNetworkReply::finished, this, [this, catalogue, etag, lastModified] {
        QNetworkReply *reply = m_reply;
        m_reply = nullptr;
        reply->deleteLater();
        if (const std::optional<QString> failure = failureOf(reply)) {
            failRefresh(QStringLiteral("its signature could not be fetched: %1").arg(*failure));
            return;
        }
        const QByteArray signature = reply->readAll();
        QString error;
        std::optional<QList<FontsPack>> packs = verified(catalogue, signature, m_source.publicKey, &error);
        if (!packs) {
            failRefresh(error);
            return;
        }
        // Packs are taken before save(), so a copy that cannot be written is still shown this run;
        // the next start reads the previous copy.
        m_packs = std::move(*packs);
        m_lastGoodFetch = QDateTime::currentDateTimeUtc();
        save(catalogue, signature, etag, lastModified);
        m_error.clear();
        qCInfo(lcRemote) << m_source.name << "fetched," << m_packs.size() << "packs";
        setStatus(Status::Current);
        Q_EMIT packsChanged();
        Q_EMIT refreshed();
    });
}

std::optional<QList<FontsPack>> RemoteCatalogue::verified(const QByteArray &catalogue, const QByteArray &signature,
                                                          const QString &publicKey, QString *error)
{
    // Checks go from cheapest to dearest: the key, the signature's size, the signature, then
    // decoding.
    const std::optional<QByteArray> key = Signature::decodePublicKey(publicKey);
    if (!key) {
        *error = QStringLiteral("the catalogue's public key is not an Ed25519 key");
        return std::nullopt;
    }
    if (signature.size() != RemotePolicy::kSignatureSize) {
        *error = QStringLiteral("its signature is not an Ed25519 signature (%1 bytes)").arg(signature.size());
        return std::nullopt;
    }
    if (!Signature::verify(catalogue, signature, *key)) {
        *error = QStringLiteral("its signature does not verify against the catalogue's key");
        return std::nullopt;
    }
    // The licences make up most of a catalogue; packsWithLicences() reads them.
    std::optional<FontsPacks> decoded = decodeFontsPacks(catalogue, PackFields::WithoutLicences, Downloads::Required);
    if (!decoded) {
        *error = QStringLiteral("it is not a catalogue with downloads");
        return std::nullopt;
    }
    return std::move(decoded->packs);
}

void RemoteCatalogue::save(const QByteArray &catalogue, const QByteArray &signature, const QByteArray &etag,
                           const QByteArray &lastModified)
{
    // The new copy is written beside the old, and state.json, written last in one
    // step, says which is current: a kill at any point leaves a verified copy.
    const QString file = QStringLiteral("catalogue-%1.json")
                             .arg(QString::fromLatin1(QCryptographicHash::hash(catalogue, QCryptographicHash::Sha256).toHex()));
    if (!writeWhole(m_folder + u'/' + file, catalogue)) {
        qCWarning(lcRemote) << m_source.name << "copy could not be saved";
        return;
    }
    const QString previous = m_savedFile;
    m_savedFile = file;
    m_savedSignature = signature;
    m_etag = etag;
    m_lastModified = lastModified;
    saveState();
    // The old copy is removed only after saveState(); unchanged bytes give the same name, and
    // nothing is removed.
    if (!previous.isEmpty() && previous != file)
        QFile::remove(m_folder + u'/' + previous);
}

void RemoteCatalogue::saveState()
{
    const QJsonObject state{{QStringLiteral("file"), m_savedFile},
                            {QStringLiteral("signature"), QString::fromLatin1(m_savedSignature.toBase64())},
                            {QStringLiteral("etag"), QString::fromLatin1(m_etag)},
                            {QStringLiteral("lastModified"), QString::fromLatin1(m_lastModified)},
                            {QStringLiteral("fetched"), m_lastGoodFetch.toString(Qt::ISODate)}};
    if (!writeWhole(m_folder + QStringLiteral("/state.json"), QJsonDocument(state).toJson()))
        qCWarning(lcRemote) << m_source.name << "state could not be saved";
}

void RemoteCatalogue::failRefresh(const QString &reason)
{
    m_error = reason;
    qCWarning(lcRemote) << m_source.name << "refresh failed:" << reason;
    // A failure keeps the packs shown: Offline with packs, Empty without.
    setStatus(m_packs.isEmpty() ? Status::Empty : Status::Offline);
    Q_EMIT refreshed();
}

void RemoteCatalogue::setStatus(Status status)
{
    // Emitted only on a change, so repeated failures give one statusChanged().
    if (m_status == status)
        return;
    m_status = status;
    Q_EMIT statusChanged();
}

QNetworkReply *RemoteCatalogue::get(const QUrl &url, qint64 limit,
                                    const QList<std::pair<QByteArray, QByteArray>> &headers)
{
    if (const std::optional<QString> refused = RemotePolicy::refusal(url)) {
        // Told after the caller has returned, as every other outcome is.
        QMetaObject::invokeMethod(this, [this, reason = *refused] { failRefresh(reason); }, Qt::QueuedConnection);
        return nullptr;
    }
    QNetworkRequest request(url);
    RemotePolicy::prepare(request, m_options);
    for (const auto &[name, value] : headers)
        request.setRawHeader(name, value);
    QNetworkReply *reply = m_network->get(request);
    // Aborting makes the reply finish with OperationCanceledError; the property lets failureOf()
    // tell a refusal from a stall.
    const auto refuse = [reply](const QString &reason) {
        reply->setProperty(kRefusal, reason);
        reply->abort();
    };
    // Each redirect is checked against the original url; emitting redirectAllowed() lets a reply
    // under Qt's user-verified redirect policy go on.
    connect(reply, &QNetworkReply::redirected, this, [reply, url, refuse](const QUrl &to) {
        if (const std::optional<QString> refused = RemotePolicy::redirectRefusal(url, to))
            refuse(*refused);
        else
            Q_EMIT reply->redirectAllowed();
    });
    connect(reply, &QNetworkReply::downloadProgress, this, [limit, refuse](qint64 received, qint64 total) {
        // total is -1 when no length is declared, and then only the bytes received count; a
        // declared length over the limit aborts before the body arrives.
        if (received > limit || total > limit)
            refuse(QStringLiteral("larger than the %1 bytes allowed").arg(limit));
    });
    return reply;
}

std::optional<QString> RemoteCatalogue::failureOf(QNetworkReply *reply) const
{
    const int code = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // An error page's status says more than its size.
    if (code >= 400)
        return QStringLiteral("the server answered HTTP %1").arg(code);
    // Checked before the cancel error, since a refusal also aborts the reply.
    const QString refusal = reply->property(kRefusal).toString();
    if (!refusal.isEmpty())
        return refusal;
    // Any other cancellation is taken for a stall; a stallTimeoutMs of 30000 reads as 30 s.
    if (reply->error() == QNetworkReply::OperationCanceledError)
        return QStringLiteral("the server stopped answering (no data for %1 s)").arg(m_options.stallTimeoutMs / 1000.0);
    // Reached by a 3xx that was not followed, such as a 304 when no copy was saved.
    if (code >= 300)
        return QStringLiteral("the server answered HTTP %1").arg(code);
    if (reply->error() != QNetworkReply::NoError)
        return reply->errorString();
    // No error but no 200, such as code 0 when no HTTP status came, is still a failure.
    if (code != 200)
        return QStringLiteral("the server gave no answer");
    return std::nullopt;
}

QUrl RemoteCatalogue::fileUrl(const FileDownload &download) const
{
    // A relative url resolves against the catalogue's: /c/catalogue.json with fonts/a.ttf gives
    // /c/fonts/a.ttf, and an absolute url stands as it is.
    return m_source.url.resolved(QUrl(download.url));
}
