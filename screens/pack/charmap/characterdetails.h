#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What the character grid's detail sheet shows of one character: its code point,
// Unicode name and block, its UTF-8 and UTF-16 forms, and a Copy action.
class CharacterDetails : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // One Unicode scalar as text; anything else leaves every field empty.
    Q_PROPERTY(QString character READ character WRITE setCharacter NOTIFY characterChanged)
    Q_PROPERTY(QString codePoint READ codePoint NOTIFY characterChanged)
    Q_PROPERTY(QString name READ name NOTIFY characterChanged)
    Q_PROPERTY(QString block READ block NOTIFY characterChanged)
    Q_PROPERTY(QString utf8 READ utf8 NOTIFY characterChanged)
    Q_PROPERTY(QString utf16 READ utf16 NOTIFY characterChanged)
    // "SP", "ZWJ": drawn in place of a character without ink; empty otherwise.
    Q_PROPERTY(QString invisibleLabel READ invisibleLabel NOTIFY characterChanged)
    // True once copy() has put this character on the clipboard, until another is set.
    Q_PROPERTY(bool copied READ isCopied NOTIFY copiedChanged)
public:
    using QObject::QObject;

    // The name a person is told: the Unicode name, or for a control, which has
    // none, "Control character U+000A" from the string tables.
    [[nodiscard]] static QString nameOf(char32_t scalar);

    [[nodiscard]] QString character() const { return m_character; }
    void setCharacter(const QString &character);
    [[nodiscard]] QString codePoint() const;
    [[nodiscard]] QString name() const;
    [[nodiscard]] QString block() const;
    [[nodiscard]] QString utf8() const;
    [[nodiscard]] QString utf16() const;
    [[nodiscard]] QString invisibleLabel() const;
    [[nodiscard]] bool isCopied() const { return m_copied; }

    // Puts the character on the clipboard as text.
    Q_INVOKABLE void copy();

Q_SIGNALS:
    void characterChanged();
    void copiedChanged();

private:
    void setCopied(bool copied);

    QString m_character;
    char32_t m_scalar = 0;
    bool m_valid = false;
    bool m_copied = false;
};
