#pragma once

#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QQuickPaintedItem>
#include <QRawFont>
#include <QtQml/qqmlregistration.h>

// How one character is drawn into a box: the glyph centred on its ink and scaled
// down to fit the box when it is wider or taller, or, for a character without ink,
// a dotted box holding a short label ("SP", "ZWJ").
//
// A character that the font maps to a glyph is drawn as that glyph of that font,
// found in its character map: text drawing would pick a font for the character's
// script instead, and passes over a font whose tables lack that script's layout
// rules (Unifont's Devanagari, for one) to draw another font's glyph or a box,
// after trying every font on the system in turn. A character the font lacks is
// drawn as the glyph of the font that stands in for it (FallbackFont); anything
// else (a sequence, a character no font has) as text, shaped once.
class GlyphDrawing
{
public:
    // Each returns whether anything changed.
    bool setText(const QString &text);
    bool setFont(const QFont &font);
    bool setInvisibleLabel(const QString &label);
    void setLabelFont(const QFont &font) { m_labelFont = font; }

    [[nodiscard]] const QString &text() const { return m_text; }
    [[nodiscard]] const QFont &font() const { return m_font; }
    [[nodiscard]] const QString &invisibleLabel() const { return m_invisibleLabel; }
    [[nodiscard]] const QFont &labelFont() const { return m_labelFont; }

    // The width of the ink (for a character without ink, of its box), unscaled.
    [[nodiscard]] qreal naturalWidth(QSizeF box);
    // How much the glyph is scaled down to fit a box of that size: 1 when it fits.
    [[nodiscard]] qreal fitScale(QSizeF box);
    // Where paint() puts ink in a box, for a character without ink its dotted box;
    // empty when nothing is drawn. Measured, so a pixel or two of antialiasing may
    // fall outside.
    [[nodiscard]] QRectF inkRect(const QRectF &box);
    void paint(QPainter *painter, const QRectF &box, const QColor &color, const QColor &labelColor);

private:
    // Measures the glyph again when the character, the font or the box has changed:
    // measuring shapes the text, so it waits until the glyph is next needed.
    void layOut(QSizeF box);
    // The baseline's distance below the box's top, in the glyph's scaled units.
    [[nodiscard]] qreal baseline(QSizeF box) const;
    [[nodiscard]] QRectF dottedBox(const QRectF &box) const;

    QString m_text;
    QFont m_font;
    QString m_invisibleLabel;
    QFont m_labelFont;
    QRawFont m_rawFont;       // m_font's own face, without fallback
    QList<QGlyphRun> m_runs;  // what is drawn, relative to the origin on the baseline
    QRectF m_ink;             // the glyphs' ink, relative to the same origin
    qreal m_ascent = 0;
    qreal m_fitScale = 1;
    QSizeF m_laidOutFor{-1, -1}; // the box measured for; negative: not measured
};

// One character drawn large, for the character's detail.
//
// Drawn into an image of the item's size rather than through the scene graph's
// glyph caches: those keep every glyph ever drawn, which for a font of tens of
// thousands of characters at this size grows by hundreds of megabytes as the grid
// scrolls, whereas an item's image goes with the item.
class CharacterGlyph : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    // When not empty, the character has no ink: the box and this label are drawn.
    Q_PROPERTY(QString invisibleLabel READ invisibleLabel WRITE setInvisibleLabel NOTIFY invisibleLabelChanged)
    Q_PROPERTY(QFont labelFont READ labelFont WRITE setLabelFont NOTIFY labelFontChanged)
    Q_PROPERTY(QColor labelColor READ labelColor WRITE setLabelColor NOTIFY labelColorChanged)
    // How much the glyph was scaled down to fit: 1 when it fits as it is.
    Q_PROPERTY(qreal fitScale READ fitScale NOTIFY fitScaleChanged)
public:
    explicit CharacterGlyph(QQuickItem *parent = nullptr);

    [[nodiscard]] QString text() const { return m_drawing.text(); }
    void setText(const QString &text);
    [[nodiscard]] QFont font() const { return m_drawing.font(); }
    void setFont(const QFont &font);
    [[nodiscard]] QColor color() const { return m_color; }
    void setColor(const QColor &color);
    [[nodiscard]] QString invisibleLabel() const { return m_drawing.invisibleLabel(); }
    void setInvisibleLabel(const QString &label);
    [[nodiscard]] QFont labelFont() const { return m_drawing.labelFont(); }
    void setLabelFont(const QFont &font);
    [[nodiscard]] QColor labelColor() const { return m_labelColor; }
    void setLabelColor(const QColor &color);
    [[nodiscard]] qreal fitScale();

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void textChanged();
    void fontChanged();
    void colorChanged();
    void invisibleLabelChanged();
    void labelFontChanged();
    void labelColorChanged();
    void fitScaleChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void updatePolish() override;

private:
    void invalidate();
    void layOut();

    GlyphDrawing m_drawing;
    QColor m_color = Qt::black;
    QColor m_labelColor = Qt::gray;
    qreal m_fitScale = 1;
};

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

    GlyphDrawing m_large;
    GlyphDrawing m_small;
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

// Makes ready, once the window has drawn the screen it is on, the pixel buffers
// that the cells of a character grid opened from that screen paint into: a
// screenful of the largest image a cell can have, touched on a worker thread.
// Touching new memory costs more than painting into it, and the grid's first
// frame would otherwise pay for every cell's.
class CharacterCellBuffers : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    // The narrowest and widest column the grid lays its cells out in.
    Q_PROPERTY(qreal minimumColumnWidth MEMBER m_minimumColumnWidth NOTIFY columnWidthsChanged)
    Q_PROPERTY(qreal maximumColumnWidth MEMBER m_maximumColumnWidth NOTIFY columnWidthsChanged)
public:
    explicit CharacterCellBuffers(QQuickItem *parent = nullptr);

Q_SIGNALS:
    void columnWidthsChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void prepare();

    qreal m_minimumColumnWidth = 100;
    qreal m_maximumColumnWidth = 150;
};
