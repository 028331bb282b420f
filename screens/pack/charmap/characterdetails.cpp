#include "screens/pack/charmap/characterdetails.h"

#include "fonts/characterinfo.h"

#include <QClipboard>
#include <QGuiApplication>

void CharacterDetails::setCharacter(const QString &character)
{
    if (m_character == character)
        return;
    m_character = character;
    const QList<uint> scalars = QStringView(character).toUcs4();
    m_valid = scalars.size() == 1 && !QChar::isSurrogate(scalars[0]);
    m_scalar = m_valid ? scalars[0] : 0;
    Q_EMIT characterChanged();
}

QString CharacterDetails::codePoint() const
{
    return m_valid ? CharacterInfo::codePointLabel(m_scalar) : QString();
}

QString CharacterDetails::name() const
{
    if (!m_valid)
        return {};
    // Controls have no Unicode name, only ICU's label ("<control-000A>"): said in words instead.
    if (CharacterInfo::isControl(m_scalar))
        return qtTrId("grid.detail.control").arg(CharacterInfo::codePointLabel(m_scalar));
    return CharacterInfo::name(m_scalar);
}

QString CharacterDetails::block() const
{
    return m_valid ? CharacterInfo::blockName(m_scalar) : QString();
}

QString CharacterDetails::utf8() const
{
    return m_valid ? CharacterInfo::utf8(m_scalar) : QString();
}

QString CharacterDetails::utf16() const
{
    return m_valid ? CharacterInfo::utf16(m_scalar) : QString();
}

QString CharacterDetails::invisibleLabel() const
{
    return m_valid ? CharacterInfo::invisibleLabel(m_scalar) : QString();
}

void CharacterDetails::copy() const
{
    if (!m_valid)
        return;
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(m_character);
}
