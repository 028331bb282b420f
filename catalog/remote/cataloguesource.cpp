/*
 * Keeps the list of catalogue sources. The constructor rebuilds it from a JSON array stored under
 * kSettingsKey, with the bundled source placed first. add, addFromLinkFile, rename and remove
 * change the list in memory and then call store, which writes back every remote source and emits
 * sourcesChanged. The bundled source is never stored, renamed or removed, so it stays first, and
 * remote sources keep the order they were added in.
 */
#include "catalog/remote/cataloguesource.h"

#include "catalog/remote/remotepolicy.h"
#include "catalog/remote/signature.h"
#include "platform/userdefaults.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

QString CatalogueSource::packKey(const QString &productId) const
{
    // For example, productId "serif" gives "remote:abc:serif" in a source with id "abc", and stays
    // "serif" in the bundled source.
    return isBundled() ? productId : QStringLiteral("remote:") + id + u':' + productId;
}

CatalogueSources::CatalogueSources(UserDefaults *defaults, QObject *parent)
    : QObject(parent)
    , m_defaults(defaults)
{
    // The bundled entry goes in before anything is read, so it is there even with no defaults or
    // with stored text that is broken.
    m_sources.append({CatalogueSource::bundledId(), {}, {}, {}});
    if (!m_defaults)
        return;
    // Text that is not a JSON array gives an empty array here, so bad stored data leaves only the
    // bundled source.
    const QJsonArray stored = QJsonDocument::fromJson(m_defaults->stringForKey(kSettingsKey).toUtf8()).array();
    for (const QJsonValue &value : stored) {
        const QJsonObject object = value.toObject();
        CatalogueSource source{object[u"id"].toString(), object[u"name"].toString(),
                               QUrl(object[u"url"].toString()), object[u"publicKey"].toString()};
        // Skips an empty id, an entry claiming the bundled id, and an id already taken, so the
        // first of any duplicates wins.
        if (!source.id.isEmpty() && !source.isBundled() && !this->source(source.id))
            m_sources.append(source);
    }
}

std::optional<CatalogueSource> CatalogueSources::source(const QString &id) const
{
    for (const CatalogueSource &source : m_sources)
        if (source.id == id)
            return source;
    return std::nullopt;
}

std::optional<QString> CatalogueSources::add(const QString &name, const QUrl &url, const QString &publicKey,
                                             QString *error)
{
    if (const std::optional<QString> refused = RemotePolicy::refusal(url)) {
        if (error)
            *error = *refused;
        return std::nullopt;
    }
    if (!Signature::decodePublicKey(publicKey)) {
        if (error)
            *error = QStringLiteral("the public key is not an Ed25519 key in base64");
        return std::nullopt;
    }
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // A blank or all-space name falls back to the address's host.
    m_sources.append({id, name.trimmed().isEmpty() ? url.host() : name.trimmed(), url, publicKey.trimmed()});
    store();
    return id;
}

std::optional<QString> CatalogueSources::addFromLinkFile(const QByteArray &json, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    const QJsonObject link = document.object();
    // A missing "name" reads as an empty string, which add then replaces with the host.
    if (parseError.error != QJsonParseError::NoError || !link[u"url"].isString() || !link[u"publicKey"].isString()) {
        if (error)
            *error = QStringLiteral("not a catalogue link: a JSON object with \"url\" and \"publicKey\" is expected");
        return std::nullopt;
    }
    return add(link[u"name"].toString(), QUrl(link[u"url"].toString()), link[u"publicKey"].toString(), error);
}

void CatalogueSources::rename(const QString &id, const QString &name)
{
    for (CatalogueSource &source : m_sources) {
        // Stores only when the trimmed name is non-empty and actually differs, so a rename to the
        // same name emits no sourcesChanged.
        if (source.id == id && !source.isBundled() && !name.trimmed().isEmpty() && source.name != name.trimmed()) {
            source.name = name.trimmed();
            store();
            return;
        }
    }
}

void CatalogueSources::remove(const QString &id)
{
    const qsizetype removed =
        m_sources.removeIf([&id](const CatalogueSource &source) { return source.id == id && !source.isBundled(); });
    // Nothing is stored or signalled when the id was unknown or was the bundled one.
    if (removed > 0)
        store();
}

void CatalogueSources::store()
{
    QJsonArray stored;
    for (const CatalogueSource &source : m_sources) {
        if (source.isBundled())
            continue;
        stored.append(QJsonObject{{QStringLiteral("id"), source.id},
                                  {QStringLiteral("name"), source.name},
                                  {QStringLiteral("url"), source.url.toString()},
                                  {QStringLiteral("publicKey"), source.publicKey}});
    }
    // Without defaults the list lives only in memory, but listeners are still told of the change.
    if (m_defaults)
        m_defaults->setString(QString::fromUtf8(QJsonDocument(stored).toJson(QJsonDocument::Compact)), kSettingsKey);
    Q_EMIT sourcesChanged();
}
