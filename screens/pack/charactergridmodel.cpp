/*
 * Lists the characters one font covers and serves each row's character and its code point as
 * "U+XXXX". Building waits for componentComplete(), so the properties set from QML cause one
 * build; afterwards a change of either input rebuilds the list with a model reset. The resolver
 * supplies whether the font exists, the font at characterPointSize and its character set.
 */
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
    // The reset brackets the clearing, so the list is empty without a resolver, a known font or a
    // character set.
    beginResetModel();
    m_characters = {};
    m_fontFound = false;
    m_font = {};
    if (FontResolver *resolver = m_fontResolver) {
        if (const auto resolved = resolver->resolve(m_fontName)) {
            m_fontFound = true;
            // The font counts as found even when no character set comes back.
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
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role == CharacterRole)
        return m_characters.text(index.row());
    if (role == CodePointRole) {
        const QString text = m_characters.text(index.row());
        // The first scalar of the text, 0 when empty: "A" gives U+0041 padded to four digits, and
        // U+1F600 keeps five.
        const char32_t scalar = text.isEmpty() ? 0 : QStringView(text).toUcs4().value(0);
        return QStringLiteral("U+%1").arg(uint(scalar), 4, 16, QLatin1Char('0')).toUpper();
    }
    return {};
}

QHash<int, QByteArray> CharacterGridModel::roleNames() const
{
    return {{CharacterRole, "character"}, {CodePointRole, "codePoint"}};
}
