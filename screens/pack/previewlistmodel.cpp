#include "screens/pack/previewlistmodel.h"

#include "platform/fontresolver.h"

#include <QFont>

PreviewListModel::PreviewListModel(FontResolver *fontResolver, QObject *parent)
    : QAbstractListModel(parent)
    , m_fontResolver(fontResolver)
{
}

void PreviewListModel::setFontResolver(FontResolver *fontResolver)
{
    if (m_fontResolver == fontResolver)
        return;
    m_fontResolver = fontResolver;
    rowsChanged(FontRole);
}

void PreviewListModel::setFontNames(const QStringList &names)
{
    if (m_names == names)
        return;
    beginResetModel();
    m_names = names;
    endResetModel();
    Q_EMIT countChanged();
}

void PreviewListModel::setPointSize(qreal pointSize)
{
    if (m_pointSize == pointSize)
        return;
    m_pointSize = pointSize;
    rowsChanged(FontRole);
}

void PreviewListModel::setText(const QString &text)
{
    if (m_text == text)
        return;
    m_text = text;
    rowsChanged(TextRole);
}

void PreviewListModel::rowsChanged(int role)
{
    if (!m_names.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_names.size()) - 1), {role});
}

int PreviewListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_names.size());
}

QVariant PreviewListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const QString &name = m_names.at(index.row());
    switch (role) {
    case FontNameRole: return name;
    case TextRole: return m_text.isEmpty() ? name : m_text;
    case FontRole: {
        if (m_fontResolver)
            return m_fontResolver->font(name, m_pointSize);
        QFont font;
        font.setPixelSize(qMax(1, qRound(m_pointSize)));
        return font;
    }
    default: return {};
    }
}

QHash<int, QByteArray> PreviewListModel::roleNames() const
{
    return {{FontNameRole, "fontName"}, {TextRole, "previewText"}, {FontRole, "previewFont"}};
}
