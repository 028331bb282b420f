#include "screens/pack/charactergridmodel.h"

#include "platform/fontresolver.h"

CharacterGridModel::CharacterGridModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

void CharacterGridModel::setFontResolver(FontResolver *fontResolver)
{
    if (m_fontResolver == fontResolver)
        return;
    m_fontResolver = fontResolver;
    Q_EMIT fontResolverChanged();
    if (m_complete)
        build();
}

void CharacterGridModel::setFontName(const QString &name)
{
    if (m_fontName == name)
        return;
    m_fontName = name;
    Q_EMIT fontNameChanged();
    if (m_complete)
        build();
}

void CharacterGridModel::componentComplete()
{
    m_complete = true;
    build();
}

void CharacterGridModel::build()
{
    beginResetModel();
    m_characters = {};
    m_fontFound = false;
    m_font = {};
    if (FontResolver *resolver = m_fontResolver) {
        if (const auto resolved = resolver->resolve(m_fontName)) {
            m_fontFound = true;
            m_font = resolver->font(m_fontName, characterPointSize);
            if (const auto set = resolver->characterSet(m_fontName))
                m_characters = CharacterList::build(*set);
        }
    }
    endResetModel();
    Q_EMIT contentChanged();
}

int CharacterGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_characters.size());
}

QVariant CharacterGridModel::data(const QModelIndex &index, int role) const
{
    if (role != CharacterRole || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    return m_characters.text(index.row());
}

QHash<int, QByteArray> CharacterGridModel::roleNames() const
{
    return {{CharacterRole, "character"}};
}
