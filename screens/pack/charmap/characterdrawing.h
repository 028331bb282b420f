#pragma once

#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QRawFont>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;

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
class CharacterDrawing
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
