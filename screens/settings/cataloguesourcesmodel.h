#pragma once

#include <QAbstractListModel>
#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class RemoteCatalogues;

// The rows of Settings > Catalogues: the bundled catalogue first, always there,
// then each remote one in the order it was added, with its address and what its
// last reading or refresh came to, in plain words. Adding, renaming, removing and
// refreshing go through here; a refused addition leaves its reason in addError.
class CatalogueSourcesModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(RemoteCatalogues *catalogues READ catalogues WRITE setCatalogues NOTIFY cataloguesChanged REQUIRED)
    Q_PROPERTY(QString addError READ addError NOTIFY addErrorChanged)
public:
    enum class Status {
        Bundled,  // ships with the app
        Waiting,  // nothing read yet: reading the copy on disk or asking the server
        Loaded,   // the server confirmed or sent the copy shown
        Offline,  // the copy shown is an earlier one; the last refresh failed
        Refused,  // nothing to show: the last reading or refresh failed
    };
    Q_ENUM(Status)

    enum Role {
        IdRole = Qt::UserRole + 1,
        NameRole,
        AddressRole,
        StatusRole,     // Status
        StatusTextRole, // the status in words, with the reason of a failure
        RemovableRole,
        RefreshingRole,
    };

    explicit CatalogueSourcesModel(QObject *parent = nullptr);

    [[nodiscard]] RemoteCatalogues *catalogues() const { return m_catalogues; }
    void setCatalogues(RemoteCatalogues *catalogues);
    [[nodiscard]] QString addError() const { return m_addError; }

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // Adds a remote catalogue and asks its server at once; false with addError set
    // when the address or the key is refused.
    Q_INVOKABLE bool add(const QString &name, const QString &address, const QString &publicKey);
    // Adds the catalogue a link file (catalogue-link.json) describes.
    Q_INVOKABLE bool addFromLinkFile(const QUrl &file);
    Q_INVOKABLE void rename(const QString &id, const QString &name);
    Q_INVOKABLE void remove(const QString &id);
    Q_INVOKABLE void refresh(const QString &id);
    Q_INVOKABLE void clearAddError() { setAddError({}); }

Q_SIGNALS:
    void cataloguesChanged();
    void addErrorChanged();

private:
    void reset();
    void watchCatalogues();
    void rowChanged(const QString &id);
    void setAddError(const QString &error);

    QPointer<RemoteCatalogues> m_catalogues;
    QStringList m_ids;
    QString m_addError;
};
