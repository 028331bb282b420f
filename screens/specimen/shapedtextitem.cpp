/*
 * Draws text shaped by ShapedText in a SpecimenSettings' face and style. Each setter that affects
 * layout calls invalidate, which only schedules a polish, so many changes in one frame lead to one
 * layout in updatePolish. updatePolish shapes the whole text on one line to get naturalWidth.
 * Given a width and a fit, it lays the text out again as wrapped or elided lines, then sets the
 * implicit size and baseline and emits laidOut. paint only fills each line's outline, so a color
 * change needs update() and no new layout.
 */
#include "screens/specimen/shapedtextitem.h"

#include "screens/specimen/specimensettings.h"

#include <QPainter>

ShapedTextItem::ShapedTextItem(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setFlag(ItemHasContents);
}

void ShapedTextItem::setSpecimen(SpecimenSettings *specimen)
{
    if (m_specimen == specimen)
        return;
    // Drops every connection from the old specimen to this item first, so the old specimen's
    // signals no longer trigger layouts here.
    if (m_specimen)
        disconnect(m_specimen, nullptr, this, nullptr);
    m_specimen = specimen;
    if (m_specimen) {
        connect(m_specimen, &SpecimenSettings::appearanceChanged, this, &ShapedTextItem::invalidate);
        connect(m_specimen, &SpecimenSettings::displayTextChanged, this, &ShapedTextItem::invalidate);
    }
    Q_EMIT specimenChanged();
    invalidate();
}

void ShapedTextItem::setText(const QString &text)
{
    if (m_text == text)
        return;
    m_text = text;
    Q_EMIT textChanged();
    invalidate();
}

void ShapedTextItem::setPixelSize(qreal size)
{
    // Zero and negative sizes are ignored, and the last size stays in place.
    if (qFuzzyCompare(m_pixelSize, size) || size <= 0)
        return;
    m_pixelSize = size;
    Q_EMIT pixelSizeChanged();
    invalidate();
}

void ShapedTextItem::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    Q_EMIT colorChanged();
    update();
}

void ShapedTextItem::setFit(Fit fit)
{
    if (m_fit == fit)
        return;
    m_fit = fit;
    Q_EMIT fitChanged();
    invalidate();
}

QString ShapedTextItem::shownText() const
{
    if (!m_text.isEmpty())
        return m_text;
    // The item's own text wins. Otherwise it shows the specimen's display text, and with no
    // specimen it shows nothing.
    return m_specimen ? m_specimen->displayText() : QString();
}

void ShapedTextItem::invalidate()
{
    polish();
}

void ShapedTextItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // Only a width change matters, and only when the text is fitted to the width; with Fit::None
    // the width plays no part in layout.
    if (m_fit != Fit::None && newGeometry.width() != oldGeometry.width())
        invalidate();
}

void ShapedTextItem::updatePolish()
{
    // QPointer turns m_specimen null once the specimen is destroyed, which gives no face and so no
    // lines.
    const std::shared_ptr<const ShapingFace> face = m_specimen ? m_specimen->face() : nullptr;
    const QString text = shownText();
    m_lines.clear();
    m_naturalWidth = 0;
    m_elided = false;
    if (face && !text.isEmpty()) {
        const TextStyle style = m_specimen->style();
        // Newlines become spaces for this one-line measure, so naturalWidth is the width of all
        // the text on a single line.
        const ShapedLine whole = ShapedText::shape(*face, QString(text).replace(u'\n', u' '), m_pixelSize, style);
        m_naturalWidth = whole.width;
        // A room of 0 means no fitting: either the fit is None or the item has no width yet.
        const qreal room = m_fit == Fit::None ? 0 : width();
        // The text is laid out again only when it is too wide, or, with Wrap, when it holds its
        // own line breaks. For example, with a room of 300 and a 250-wide line without newlines,
        // the single line is kept and elided stays false.
        if (room > 0 && (whole.width > room || (m_fit == Fit::Wrap && text.contains(u'\n')))) {
            m_lines = ShapedText::layout(*face, text, m_pixelSize, style, room,
                                         m_fit == Fit::Wrap ? ShapedText::Fit::Wrap : ShapedText::Fit::Elide);
            // Whenever the Elide path runs, the text was wider than room, so elided is true.
            m_elided = m_fit == Fit::Elide;
        } else {
            m_lines = {whole};
        }
    }
    qreal height = 0;
    // The height is the sum of the line heights, matching how paint stacks the lines.
    for (const ShapedLine &line : std::as_const(m_lines))
        height += line.height();
    // Lets other items stand on the first line's baseline (the comparison's overlay).
    setBaselineOffset(m_lines.isEmpty() ? 0 : m_lines.constFirst().ascent);
    setImplicitSize(m_naturalWidth, height);
    update();
    Q_EMIT laidOut();
}

void ShapedTextItem::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    qreal y = 0;
    for (const ShapedLine &line : std::as_const(m_lines)) {
        // Each outline moves down by the lines above it plus its own ascent, so it sits on its own
        // baseline.
        painter->fillPath(line.outline.translated(0, y + line.ascent), m_color);
        y += line.height();
    }
}
