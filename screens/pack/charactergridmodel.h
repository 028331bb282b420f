#pragma once

#include "platform/characterset.h"

#include <QAbstractListModel>
#include <QFont>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

class FontResolver;

// Every character that one font covers, in code point order, for the character
// grid. The list is built once, when the grid is made; a cell's data is an index
// into it, so no cell costs more than another however large the font.
class CharacterGridModel : public QAbstractListModel, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(FontResolver *fontResolver READ fontResolver WRITE setFontResolver NOTIFY fontResolverChanged REQUIRED)
    Q_PROPERTY(QString fontName READ fontName WRITE setFontName NOTIFY fontNameChanged REQUIRED)
    // False when no font of that name can be found: the grid then shows nothing.
    Q_PROPERTY(bool fontFound READ isFontFound NOTIFY contentChanged)
    // The font at the size in which the grid draws its characters.
    Q_PROPERTY(QFont font READ font NOTIFY contentChanged)
    Q_PROPERTY(int count READ rowCount NOTIFY contentChanged)
public:
    enum Role {
        CharacterRole = Qt::UserRole + 1,
        CodePointRole, // "U+0041": how a screen reader names the cell
    };
    Q_ENUM(Role)

    static constexpr qreal characterPointSize = 100.0;

    explicit CharacterGridModel(QObject *parent = nullptr);

    [[nodiscard]] FontResolver *fontResolver() const { return m_fontResolver; }
    void setFontResolver(FontResolver *fontResolver);
    [[nodiscard]] QString fontName() const { return m_fontName; }
    void setFontName(const QString &name);
    [[nodiscard]] bool isFontFound() const { return m_fontFound; }
    [[nodiscard]] QFont font() const { return m_font; }

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void fontResolverChanged();
    void fontNameChanged();
    void contentChanged();

private:
    void build();

    QPointer<FontResolver> m_fontResolver;
    QString m_fontName;
    bool m_complete = false;
    bool m_fontFound = false;
    QFont m_font;
    CharacterList m_characters;
};
