#include "screens/composer/installedfontlistmodel.h"

#include "app/services.h"
#include "install/fontinstaller.h"
#include "platform/fontresolver.h"

InstalledFontListModel::InstalledFontListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

void InstalledFontListModel::setServices(Services *services)
{
    if (m_services == services)
        return;
    m_services = services;
    Q_EMIT servicesChanged();
}

int InstalledFontListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant InstalledFontListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return row.name;
    case PreviewFontRole:
        return row.font;
    default:
        return {};
    }
}

QHash<int, QByteArray> InstalledFontListModel::roleNames() const
{
    return {{NameRole, "name"}, {PreviewFontRole, "previewFont"}};
}

void InstalledFontListModel::reload()
{
    QList<Row> rows;
    if (m_services) {
        const QList<QString> names = m_services->fontInstaller()->installedFontNames();
        rows.reserve(names.size());
        for (const QString &name : names)
            rows.append({name, m_services->fontResolver()->font(name, RowFontSize)});
    }
    const bool countChanges = rows.size() != m_rows.size();
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
    if (countChanges)
        Q_EMIT countChanged();
}
