/*
 * Shows one character through a CharacterDrawing. Setters that change the glyph, its font or the
 * item's size call invalidate(), which schedules a repaint and a polish; in the polish, layOut()
 * sets the implicit width and fitScale. Colour and label font changes only repaint.
 */
#include "screens/pack/charmap/largecharacter.h"

#include <QFontMetricsF>
#include <QPainter>

LargeCharacter::LargeCharacter(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void LargeCharacter::setText(const QString &text)
{
    if (!m_drawing.setText(text))
        return;
    invalidate();
    Q_EMIT textChanged();
}

void LargeCharacter::setFont(const QFont &font)
{
    // Compared with the font as set, not as drawn: with pixelSize 200, changing only the point
    // size composes the same font, so applyFont() lays out nothing, though fontChanged is still
    // emitted.
    if (m_font == font)
        return;
    m_font = font;
    applyFont();
    Q_EMIT fontChanged();
}

void LargeCharacter::setPixelSize(int pixelSize)
{
    if (m_pixelSize == pixelSize)
        return;
    m_pixelSize = pixelSize;
    applyFont();
    Q_EMIT pixelSizeChanged();
}

void LargeCharacter::applyFont()
{
    QFont font = m_font;
    // A pixelSize of 0 or less keeps the font's own size.
    if (m_pixelSize > 0)
        font.setPixelSize(m_pixelSize);
    if (!m_drawing.setFont(font))
        return;
    setImplicitHeight(QFontMetricsF(font).height());
    invalidate();
}

void LargeCharacter::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    update();
    Q_EMIT colorChanged();
}

void LargeCharacter::setInvisibleLabel(const QString &label)
{
    if (!m_drawing.setInvisibleLabel(label))
        return;
    invalidate();
    Q_EMIT invisibleLabelChanged();
}

void LargeCharacter::setLabelFont(const QFont &font)
{
    if (m_drawing.labelFont() == font)
        return;
    m_drawing.setLabelFont(font);
    update();
    Q_EMIT labelFontChanged();
}

void LargeCharacter::setLabelColor(const QColor &color)
{
    if (m_labelColor == color)
        return;
    m_labelColor = color;
    update();
    Q_EMIT labelColorChanged();
}

void LargeCharacter::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // A move alone leaves the layout as it is.
    if (newGeometry.size() != oldGeometry.size())
        invalidate();
}

void LargeCharacter::invalidate()
{
    polish();
    update();
}

void LargeCharacter::updatePolish()
{
    layOut();
}

qreal LargeCharacter::fitScale()
{
    // Laid out on read, so the value holds for the current size even before the next polish.
    layOut();
    return m_fitScale;
}

void LargeCharacter::layOut()
{
    const QSizeF box = size();
    setImplicitWidth(m_drawing.naturalWidth(box));
    const qreal scale = m_drawing.fitScale(box);
    // fitScaleChanged is emitted only on a real change, since layOut() runs on every read and
    // every polish.
    if (!qFuzzyCompare(scale, m_fitScale)) {
        m_fitScale = scale;
        Q_EMIT fitScaleChanged();
    }
}

void LargeCharacter::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    m_drawing.paint(painter, QRectF(0, 0, width(), height()), m_color, m_labelColor);
}
