#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <optional>

class UserDefaults;

// Where packs come from: the bundled catalogue, always there, or a remote one
// added by the user.
struct CatalogueSource
{
    // "bundled", or a random identifier given when the catalogue was added. It
    // names the catalogue's folder in the cache and is part of its packs' keys.
    QString id;
    QString name;    // as the user calls it
    QUrl url;        // the catalogue file's address (remote only)
    QString publicKey; // its publisher's Ed25519 key, base64 (remote only)

    [[nodiscard]] bool isBundled() const { return id == bundledId(); }
    [[nodiscard]] static QString bundledId() { return QStringLiteral("bundled"); }

    // The key of a pack's installed flag, also its folder among the installed fonts:
    // a bundled pack's productId as it always was; a remote pack's is
    // "remote:" + the catalogue's id + ":" + its productId, which no other
    // catalogue's pack can have.
    [[nodiscard]] QString packKey(const QString &productId) const;

    friend bool operator==(const CatalogueSource &, const CatalogueSource &) = default;
};

// The catalogue sources kept in the user defaults: the bundled one first, then the
// remote ones in the order they were added.
class CatalogueSources : public QObject
{
    Q_OBJECT
public:
    static inline const QString kSettingsKey = QStringLiteral("scriva.catalogueSources");

    explicit CatalogueSources(UserDefaults *defaults, QObject *parent = nullptr);

    [[nodiscard]] QList<CatalogueSource> sources() const { return m_sources; }
    [[nodiscard]] std::optional<CatalogueSource> source(const QString &id) const;

    // Adds a remote catalogue; its new id, or nothing with `error` set when the
    // address may not be fetched or the key is no Ed25519 key.
    std::optional<QString> add(const QString &name, const QUrl &url, const QString &publicKey,
                               QString *error = nullptr);
    // Adds the catalogue a link file describes: a JSON object with "name", "url"
    // and "publicKey".
    std::optional<QString> addFromLinkFile(const QByteArray &json, QString *error = nullptr);
    void rename(const QString &id, const QString &name);
    // The bundled catalogue stays.
    void remove(const QString &id);

Q_SIGNALS:
    void sourcesChanged();

private:
    void store();

    QPointer<UserDefaults> m_defaults;
    QList<CatalogueSource> m_sources;
};
