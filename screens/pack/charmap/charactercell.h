#pragma once

#include "screens/pack/charmap/characterdrawing.h"

#include <QColor>
#include <QFont>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// One cell of the character grid, drawn as one image: the tile (with a focus ring
// while it has the keyboard), the character large in the grid's font, the same
// character in the default font under it, and its code point under that. One item
// rather than one per part: a cell is made or refilled for every row that scrolls
// in, and under OpenGL each image is one texture upload.
//
// Each cell's first paint touches new memory, and that is most of what opening a
// grid costs; so a cell touches little. The tile is one texture shared by every
// cell of its size and look. The large character and the lines under it are
// painted afresh into one image, each part as small as its ink and one above the
// other, and handed to the scene graph as it is, two nodes showing its two parts:
// a painted item would keep an image of the whole cell beside the renderer's, and
// the software renderer copies that image before every paint.
// One image of the whole cell instead: End takes 35-55 % more CPU, opening Noto Sans CJK a third more.
class CharacterCell : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    // Filled from the grid's model as a delegate's required properties.
    Q_PROPERTY(QString character READ character WRITE setCharacter NOTIFY characterChanged REQUIRED)
    Q_PROPERTY(QString codePoint READ codePoint WRITE setCodePoint NOTIFY codePointChanged REQUIRED)
    // When not empty, the character has no ink: a dotted box and this label stand for it.
    Q_PROPERTY(QString invisibleLabel READ invisibleLabel WRITE setInvisibleLabel NOTIFY invisibleLabelChanged
                   REQUIRED)
    // The large character's font; the small one is drawn in smallFont, the code point in codeFont.
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)
    Q_PROPERTY(QFont smallFont READ smallFont WRITE setSmallFont NOTIFY smallFontChanged)
    Q_PROPERTY(QFont codeFont READ codeFont WRITE setCodeFont NOTIFY codeFontChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor secondaryColor READ secondaryColor WRITE setSecondaryColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor tileColor READ tileColor WRITE setTileColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor focusRingColor READ focusRingColor WRITE setFocusRingColor NOTIFY colorsChanged)
    Q_PROPERTY(bool focusRingShown READ isFocusRingShown WRITE setFocusRingShown NOTIFY focusRingShownChanged)
    // Space around the tile (half the grid's spacing), and inside the tile above the large character.
    Q_PROPERTY(qreal inset READ inset WRITE setInset NOTIFY layoutChanged)
    Q_PROPERTY(qreal padding READ padding WRITE setPadding NOTIFY layoutChanged)
public:
    explicit CharacterCell(QQuickItem *parent = nullptr);

    [[nodiscard]] QString character() const { return m_large.text(); }
    void setCharacter(const QString &character);
    [[nodiscard]] QString codePoint() const { return m_codePoint; }
    void setCodePoint(const QString &codePoint);
    [[nodiscard]] QString invisibleLabel() const { return m_large.invisibleLabel(); }
    void setInvisibleLabel(const QString &label);
    [[nodiscard]] QFont font() const { return m_large.font(); }
    void setFont(const QFont &font);
    [[nodiscard]] QFont smallFont() const { return m_small.font(); }
    void setSmallFont(const QFont &font);
    [[nodiscard]] QFont codeFont() const { return m_codeFont; }
    void setCodeFont(const QFont &font);
    [[nodiscard]] QColor color() const { return m_color; }
    void setColor(const QColor &color);
    [[nodiscard]] QColor secondaryColor() const { return m_secondaryColor; }
    void setSecondaryColor(const QColor &color);
    [[nodiscard]] QColor tileColor() const { return m_tileColor; }
    void setTileColor(const QColor &color);
    [[nodiscard]] QColor focusRingColor() const { return m_focusRingColor; }
    void setFocusRingColor(const QColor &color);
    [[nodiscard]] bool isFocusRingShown() const { return m_focusRingShown; }
    void setFocusRingShown(bool shown);
    [[nodiscard]] qreal inset() const { return m_inset; }
    void setInset(qreal inset);
    [[nodiscard]] qreal padding() const { return m_padding; }
    void setPadding(qreal padding);

    // Where the large character, the small one and the code point are drawn.
    [[nodiscard]] QRectF largeBox() const;
    [[nodiscard]] QRectF smallBox() const;
    [[nodiscard]] QRectF codeBox() const;
    // The tile: the cell less its inset.
    [[nodiscard]] QRectF tileRect() const;

    // A texture's size in pixels for an image of that many: see the definition.
    [[nodiscard]] static QSize textureSize(QSize pixels);

Q_SIGNALS:
    void characterChanged();
    void codePointChanged();
    void invisibleLabelChanged();
    void fontChanged();
    void smallFontChanged();
    void codeFontChanged();
    void colorsChanged();
    void focusRingShownChanged();
    void layoutChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void setColorMember(QColor &member, const QColor &color);
    void paintTile(QPainter *painter, const QRectF &bounds) const;

    CharacterDrawing m_large;
    CharacterDrawing m_small;
    QString m_codePoint;
    QFont m_codeFont;
    qreal m_largeHeight = 0;
    qreal m_smallHeight = 0;
    qreal m_codeHeight = 0;
    QColor m_color = Qt::black;
    QColor m_secondaryColor = Qt::gray;
    QColor m_tileColor = Qt::transparent;
    QColor m_focusRingColor = Qt::blue;
    bool m_focusRingShown = false;
    qreal m_inset = 0;
    qreal m_padding = 0;
};
