/*
 * Turns one character's text into the fields of the detail sheet. setCharacter decodes the text
 * once and keeps whether it is a single scalar, and which one. Each getter then derives its field
 * on demand from CharacterInfo, or returns empty text when the character is not valid. copy()
 * raises the copied flag, and the next setCharacter clears it.
 */
#include "screens/pack/charmap/characterdetails.h"

#include "fonts/characterinfo.h"

#include <QClipboard>
#include <QGuiApplication>

QString CharacterDetails::nameOf(char32_t scalar)
{
    // Controls have no Unicode name, only ICU's label ("<control-000A>"): said in words instead.
    if (CharacterInfo::isControl(scalar))
        return qtTrId("grid.detail.control").arg(CharacterInfo::codePointLabel(scalar));
    return CharacterInfo::name(scalar);
}

void CharacterDetails::setCharacter(const QString &character)
{
    if (m_character == character)
        return;
    m_character = character;
    const QList<uint> scalars = QStringView(character).toUcs4();
    // Exactly one scalar that is not a surrogate. For example, "e" followed by a combining accent
    // gives two scalars, so every field stays empty.
    m_valid = scalars.size() == 1 && !QChar::isSurrogate(scalars[0]);
    m_scalar = m_valid ? scalars[0] : 0;
    // A newly set character must not be shown as already copied.
    setCopied(false);
    Q_EMIT characterChanged();
}

QString CharacterDetails::codePoint() const
{
    return m_valid ? CharacterInfo::codePointLabel(m_scalar) : QString();
}

QString CharacterDetails::name() const
{
    return m_valid ? nameOf(m_scalar) : QString();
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

void CharacterDetails::copy()
{
    if (!m_valid)
        return;
    QClipboard *clipboard = QGuiApplication::clipboard();
    // With no clipboard, copied stays false.
    if (!clipboard)
        return;
    clipboard->setText(m_character);
    setCopied(true);
}

void CharacterDetails::setCopied(bool copied)
{
    if (m_copied == copied)
        return;
    m_copied = copied;
    Q_EMIT copiedChanged();
}
