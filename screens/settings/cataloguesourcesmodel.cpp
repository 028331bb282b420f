/*
 * Keeps one row per catalogue id: from the sources of the RemoteCatalogues in their listed order,
 * or only the bundled id while none is set. Rows are rebuilt whenever the catalogues signal a
 * change. Each remote's status signals repaint just its own row, found by id. data() derives a
 * Status from the remote's state and puts it into words. Adding, renaming, removing and refreshing
 * go to the sources, and additions and removals come back as a rebuild.
 */
#include "screens/settings/cataloguesourcesmodel.h"

#include "catalog/remote/remotecatalogues.h"

#include <QFile>

CatalogueSourcesModel::CatalogueSourcesModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

void CatalogueSourcesModel::setCatalogues(RemoteCatalogues *catalogues)
{
    if (m_catalogues == catalogues)
        return;
    // Cuts every connection from the old catalogues to this model, not only cataloguesChanged.
    if (m_catalogues)
        m_catalogues->disconnect(this);
    m_catalogues = catalogues;
    if (m_catalogues)
        connect(m_catalogues, &RemoteCatalogues::cataloguesChanged, this, &CatalogueSourcesModel::reset);
    // Resets even for null, so the list falls back to the bundled row alone.
    reset();
    Q_EMIT cataloguesChanged();
}

void CatalogueSourcesModel::reset()
{
    beginResetModel();
    m_ids.clear();
    if (m_catalogues)
        for (const CatalogueSource &source : m_catalogues->sources().sources())
            m_ids.append(source.id);
    else
        m_ids.append(CatalogueSource::bundledId());
    endResetModel();
    // Runs after the reset so the ids it repaints exist in m_ids.
    watchCatalogues();
}

void CatalogueSourcesModel::watchCatalogues()
{
    if (!m_catalogues)
        return;
    for (RemoteCatalogue *remote : m_catalogues->catalogues()) {
        const QString id = remote->source().id;
        const auto changed = [this, id] { rowChanged(id); };
        // Without this, each reset would add another set of connections, and one status change
        // would repaint the row several times.
        remote->disconnect(this); // connected before this reset
        connect(remote, &RemoteCatalogue::statusChanged, this, changed);
        connect(remote, &RemoteCatalogue::packsChanged, this, changed);
        connect(remote, &RemoteCatalogue::savedLoaded, this, changed);
        connect(remote, &RemoteCatalogue::refreshed, this, changed);
    }
}

void CatalogueSourcesModel::rowChanged(const QString &id)
{
    const int row = int(m_ids.indexOf(id));
    // An id that is not listed is ignored. dataChanged names no roles, so every role of the row
    // updates.
    if (row >= 0)
        Q_EMIT dataChanged(index(row), index(row));
}

int CatalogueSourcesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_ids.size());
}

QVariant CatalogueSourcesModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const QString &id = m_ids.at(index.row());
    const bool bundled = id == CatalogueSource::bundledId();
    const std::optional<CatalogueSource> source = m_catalogues ? m_catalogues->sources().source(id) : std::nullopt;
    RemoteCatalogue *const remote = m_catalogues && !bundled ? m_catalogues->catalogue(id) : nullptr;

    // With no remote, the bundled row is Bundled and any other is Waiting. An Empty remote that is
    // busy, or has no error, is Waiting. An Empty remote that is idle with an error is Refused.
    Status status = bundled ? Status::Bundled : Status::Waiting;
    if (remote) {
        switch (remote->status()) {
        case RemoteCatalogue::Status::Current: status = Status::Loaded; break;
        case RemoteCatalogue::Status::Offline: status = Status::Offline; break;
        case RemoteCatalogue::Status::Empty:
            const bool busy = remote->isLoadingSaved() || remote->isRefreshing();
            status = busy || remote->error().isEmpty() ? Status::Waiting : Status::Refused;
            break;
        }
    }

    switch (role) {
    case IdRole:
        return id;
    case NameRole:
        //: The catalogue that ships with the app, in the list of catalogues.
        return bundled ? qtTrId("catalogues.bundled.name") : source ? source->name : QString();
    case AddressRole:
        return source && !bundled ? source->url.toDisplayString() : QString();
    case StatusRole:
        return QVariant::fromValue(status);
    case StatusTextRole:
        switch (status) {
        case Status::Bundled:
            return qtTrId("catalogues.status.bundled");
        case Status::Waiting:
            return qtTrId("catalogues.status.waiting");
        case Status::Loaded:
            // The count goes to qtTrId as its plural number; without a remote it is 0.
            return qtTrId("catalogues.status.loaded", int(remote ? remote->packs().size() : 0));
        case Status::Offline:
            // Offline and Refused are set only from a remote, so remote is non-null in these two
            // cases.
            return remote->error().isEmpty() ? remote->offlineNote()
                                             : qtTrId("catalogues.status.offline").arg(remote->offlineNote(), remote->error());
        case Status::Refused:
            return qtTrId("catalogues.status.refused").arg(remote->error());
        }
        return {};
    case RemovableRole:
        return !bundled;
    case RefreshingRole:
        return remote && (remote->isRefreshing() || remote->isLoadingSaved());
    default:
        return {};
    }
}

QHash<int, QByteArray> CatalogueSourcesModel::roleNames() const
{
    return {
        {IdRole, "sourceId"},
        {NameRole, "name"},
        {AddressRole, "address"},
        {StatusRole, "status"},
        {StatusTextRole, "statusText"},
        {RemovableRole, "removable"},
        {RefreshingRole, "refreshing"},
    };
}

bool CatalogueSourcesModel::add(const QString &name, const QString &address, const QString &publicKey)
{
    if (!m_catalogues)
        return false;
    QString error;
    // fromUserInput turns a bare host such as example.org into a full URL. That host then names
    // the catalogue when no name is given.
    const QUrl url = QUrl::fromUserInput(address.trimmed());
    const QString shown = name.trimmed().isEmpty() ? url.host() : name.trimmed();
    const std::optional<QString> id = m_catalogues->sources().add(shown, url, publicKey.trimmed(), &error);
    // A success clears any earlier error, so the reason always belongs to the last attempt.
    setAddError(id ? QString() : qtTrId("catalogues.add.refused").arg(error));
    return id.has_value();
}

bool CatalogueSourcesModel::addFromLinkFile(const QUrl &file)
{
    if (!m_catalogues)
        return false;
    // A URL that is not a local file is passed to QFile as its string.
    QFile link(file.isLocalFile() ? file.toLocalFile() : file.toString());
    if (!link.open(QIODevice::ReadOnly)) {
        setAddError(qtTrId("catalogues.add.unreadable").arg(link.fileName(), link.errorString()));
        return false;
    }
    QString error;
    // At most 64 KiB of the file is read.
    const std::optional<QString> id = m_catalogues->sources().addFromLinkFile(link.read(64 * 1024), &error);
    setAddError(id ? QString() : qtTrId("catalogues.add.refused").arg(error));
    return id.has_value();
}

void CatalogueSourcesModel::rename(const QString &id, const QString &name)
{
    // Blank or whitespace-only names are ignored.
    if (m_catalogues && !name.trimmed().isEmpty())
        m_catalogues->sources().rename(id, name.trimmed());
    // A rename that makes no new object still shows its name.
    rowChanged(id);
}

void CatalogueSourcesModel::remove(const QString &id)
{
    // The row disappears through the rebuild that follows cataloguesChanged, not here.
    if (m_catalogues)
        m_catalogues->sources().remove(id);
}

void CatalogueSourcesModel::refresh(const QString &id)
{
    if (RemoteCatalogue *remote = m_catalogues ? m_catalogues->catalogue(id) : nullptr) {
        remote->refresh();
        // Repaints at once, so the row shows it is refreshing without waiting for the remote's
        // signals.
        rowChanged(id);
    }
}

void CatalogueSourcesModel::setAddError(const QString &error)
{
    // Sends addErrorChanged only on a real change.
    if (m_addError == error)
        return;
    m_addError = error;
    Q_EMIT addErrorChanged();
}
