/*
 * Lists the installed font names, each with a preview font at RowFontSize, for the composer's font
 * picker. Rows are built only in reload(), from the installer's names resolved through the font
 * resolver, and replaced wholesale with a model reset.
 */
#include "screens/composer/installedfontlistmodel.h"

#include "install/fontinstaller.h"
#include "fonts/fontresolver.h"

InstalledFontListModel::InstalledFontListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

// Setting a service does not reload the rows; reload() must be called afterwards.
void InstalledFontListModel::setInstaller(FontInstaller *installer)
{
    if (m_installer == installer)
        return;
    m_installer = installer;
    Q_EMIT servicesChanged();
}

void InstalledFontListModel::setFontResolver(FontResolver *fontResolver)
{
    if (m_fontResolver == fontResolver)
        return;
    m_fontResolver = fontResolver;
    Q_EMIT servicesChanged();
}

int InstalledFontListModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat, so a valid parent has no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant InstalledFontListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    // The display role and the name role give the same name.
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
    // If either service is absent, the list is emptied.
    if (m_installer && m_fontResolver) {
        const QList<QString> names = m_installer->installedFontNames();
        rows.reserve(names.size());
        for (const QString &name : names)
            rows.append({name, m_fontResolver->font(name, RowFontSize)});
    }
    // The count is compared before m_rows is replaced, so countChanged fires only when the number
    // of rows actually differs.
    const bool countChanges = rows.size() != m_rows.size();
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
    if (countChanges)
        Q_EMIT countChanged();
}
