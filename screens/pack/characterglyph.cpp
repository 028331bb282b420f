#include "screens/pack/characterglyph.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

CharacterGlyph::CharacterGlyph(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void CharacterGlyph::setText(const QString &text)
{
    if (m_text == text)
        return;
    m_text = text;
    invalidate();
    Q_EMIT textChanged();
}

void CharacterGlyph::setFont(const QFont &font)
{
    if (m_font == font)
        return;
    m_font = font;
    setImplicitHeight(QFontMetricsF(m_font).height());
    invalidate();
    Q_EMIT fontChanged();
}

void CharacterGlyph::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    update();
    Q_EMIT colorChanged();
}

void CharacterGlyph::setInvisibleLabel(const QString &label)
{
    if (m_invisibleLabel == label)
        return;
    m_invisibleLabel = label;
    invalidate();
    Q_EMIT invisibleLabelChanged();
}

void CharacterGlyph::setLabelFont(const QFont &font)
{
    if (m_labelFont == font)
        return;
    m_labelFont = font;
    update();
    Q_EMIT labelFontChanged();
}

void CharacterGlyph::setLabelColor(const QColor &color)
{
    if (m_labelColor == color)
        return;
    m_labelColor = color;
    update();
    Q_EMIT labelColorChanged();
}

void CharacterGlyph::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        invalidate();
}

void CharacterGlyph::invalidate()
{
    m_laidOut = false;
    polish();
    update();
}

void CharacterGlyph::updatePolish()
{
    if (!m_laidOut)
        layOut();
}

qreal CharacterGlyph::fitScale()
{
    if (!m_laidOut)
        layOut();
    return m_fitScale;
}

void CharacterGlyph::layOut()
{
    m_laidOut = true;
    const QFontMetricsF metrics(m_font);
    m_ascent = metrics.ascent();
    qreal scale = 1;
    if (m_invisibleLabel.isEmpty() && !m_text.isEmpty()) {
        // The ink, not the advance: a combining mark has no advance and hangs left
        // of its origin, and a wide glyph may reach past its advance.
        m_ink = metrics.tightBoundingRect(m_text);
        if (m_ink.isEmpty())
            m_ink = QRectF(0, -m_ascent, metrics.horizontalAdvance(m_text), metrics.height());
        setImplicitWidth(m_ink.width());
        if (width() > 0 && m_ink.width() > width())
            scale = width() / m_ink.width();
        if (height() > 0 && m_ink.height() * scale > height())
            scale = height() / m_ink.height();
    } else {
        m_ink = {};
        setImplicitWidth(metrics.height() * 0.8);
    }
    if (!qFuzzyCompare(scale, m_fitScale)) {
        m_fitScale = scale;
        Q_EMIT fitScaleChanged();
    }
}

void CharacterGlyph::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    const QRectF bounds(0, 0, width(), height());
    if (!m_invisibleLabel.isEmpty()) {
        // A dotted box as tall as a capital letter stands where the character is.
        const qreal side = std::min({bounds.width(), bounds.height() * 0.7, QFontMetricsF(m_font).capHeight() * 1.2});
        const QRectF box(bounds.center().x() - side / 2, bounds.center().y() - side / 2, side, side);
        QPen pen(m_labelColor, 2, Qt::DotLine);
        pen.setCapStyle(Qt::RoundCap);
        painter->setPen(pen);
        painter->drawRoundedRect(box.adjusted(1, 1, -1, -1), 6, 6);
        QFont label = m_labelFont;
        const qreal labelWidth = QFontMetricsF(label).horizontalAdvance(m_invisibleLabel);
        if (labelWidth > side - 8 && labelWidth > 0)
            label.setPointSizeF(std::max(6.0, label.pointSizeF() * (side - 8) / labelWidth));
        painter->setFont(label);
        painter->setPen(m_labelColor);
        painter->drawText(box, Qt::AlignCenter, m_invisibleLabel);
        return;
    }
    if (m_text.isEmpty())
        return;
    // The ink centred across, the baseline where a line of text would have it
    // (the ink's middle when the glyph is scaled down to fit its height).
    painter->translate(bounds.center().x(), 0);
    painter->scale(m_fitScale, m_fitScale);
    qreal baseline = m_ascent;
    if (m_fitScale < 1 && m_ink.height() * m_fitScale >= height() - 0.5)
        baseline = bounds.height() / 2 / m_fitScale - m_ink.center().y();
    else if (m_fitScale < 1)
        baseline = (m_ascent - bounds.height() / 2) + bounds.height() / 2 / m_fitScale;
    painter->setFont(m_font);
    painter->setPen(m_color);
    painter->drawText(QPointF(-m_ink.center().x(), baseline), m_text);
}
