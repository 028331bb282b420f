#include "screens/pack/charmap/characterdrawing.h"

#include "fonts/fallbackfont.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace {

// A picture that many cells draw alike, drawn once at the painter's scale and kept:
// a dotted outline costs more to stroke than all else a cell draws (opening
// Unifont's grid, whose first screen is controls, takes a fifth more CPU without
// it, End two fifths). Cells are painted on each window's render thread, hence
// images under a lock rather than the pixmap cache, which serves the main thread only.
template<typename Draw>
void drawCached(QPainter *painter, const QRectF &rect, const QString &key, Draw draw)
{
    const qreal scale = painter->device()->devicePixelRatioF() * painter->transform().m11();
    const QString fullKey = key + QStringLiteral("/%1x%2@%3").arg(rect.width()).arg(rect.height()).arg(scale);
    static QMutex mutex;
    static QHash<QString, QImage> pictures;
    QImage picture;
    {
        const QMutexLocker lock(&mutex);
        picture = pictures.value(fullKey);
    }
    if (picture.isNull()) {
        picture = QImage((rect.size() * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(scale);
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        draw(&p, QRectF(QPointF(), rect.size()));
        p.end();
        const QMutexLocker lock(&mutex);
        // A few sizes and colours are in use at a time; resizing a window makes more.
        if (pictures.size() >= 32)
            pictures.clear();
        pictures.insert(fullKey, picture);
    }
    painter->drawImage(rect.topLeft(), picture);
}

} // namespace

bool CharacterDrawing::setText(const QString &text)
{
    if (m_text == text)
        return false;
    m_text = text;
    m_laidOutFor = {-1, -1};
    return true;
}

bool CharacterDrawing::setFont(const QFont &font)
{
    if (m_font == font && m_rawFont.isValid())
        return false;
    m_font = font;
    m_rawFont = QRawFont::fromFont(m_font);
    m_laidOutFor = {-1, -1};
    return true;
}

bool CharacterDrawing::setInvisibleLabel(const QString &label)
{
    if (m_invisibleLabel == label)
        return false;
    m_invisibleLabel = label;
    m_laidOutFor = {-1, -1};
    return true;
}

void CharacterDrawing::layOut(QSizeF box)
{
    if (m_laidOutFor == box)
        return;
    m_laidOutFor = box;
    m_runs.clear();
    m_ink = {};
    m_fitScale = 1;
    if (!m_invisibleLabel.isEmpty() || m_text.isEmpty())
        return;
    const QFontMetricsF metrics(m_font);
    m_ascent = metrics.ascent();
    // One character: its glyph in the font, or else in the font that stands in for it.
    QRawFont face = m_rawFont;
    quint32 glyph = 0;
    const QList<uint> scalars = m_text.toUcs4();
    if (scalars.size() == 1) {
        if (!face.isValid() || !face.supportsCharacter(scalars.front()))
            face = FallbackFont::forCharacter(m_font, scalars.front());
        if (face.isValid()) {
            const QList<quint32> glyphs = face.glyphIndexesForString(m_text);
            if (glyphs.size() == 1)
                glyph = glyphs.front();
        }
    }
    if (glyph != 0) {
        QGlyphRun run;
        run.setRawFont(face);
        run.setGlyphIndexes({glyph});
        run.setPositions({QPointF()});
        m_runs = {run};
    } else {
        // Shaped once, with the fallback fonts text drawing finds, then measured and
        // drawn as those glyphs.
        QTextLayout layout(m_text, m_font);
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        m_runs = layout.glyphRuns();
        // From the line's top to its baseline.
        for (QGlyphRun &run : m_runs) {
            QList<QPointF> positions = run.positions();
            for (QPointF &position : positions)
                position.ry() -= line.ascent();
            run.setPositions(positions);
        }
    }
    // The ink, not the advance: a combining mark has no advance and hangs left of
    // its origin, and a wide glyph may reach past its advance.
    for (const QGlyphRun &run : std::as_const(m_runs)) {
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i)
            m_ink |= run.rawFont().boundingRect(glyphs[i]).translated(positions[i]);
    }
    if (m_ink.isEmpty())
        m_ink = QRectF(0, -m_ascent, metrics.horizontalAdvance(m_text), metrics.height());
    if (box.width() > 0 && m_ink.width() > box.width())
        m_fitScale = box.width() / m_ink.width();
    if (box.height() > 0 && m_ink.height() * m_fitScale > box.height())
        m_fitScale = box.height() / m_ink.height();
}

qreal CharacterDrawing::naturalWidth(QSizeF box)
{
    layOut(box);
    if (!m_invisibleLabel.isEmpty() || m_text.isEmpty())
        return QFontMetricsF(m_font).height() * 0.8;
    return m_ink.width();
}

qreal CharacterDrawing::fitScale(QSizeF box)
{
    layOut(box);
    return m_fitScale;
}

QRectF CharacterDrawing::dottedBox(const QRectF &box) const
{
    // As tall as a capital letter, where the character would stand.
    const qreal side = std::min({box.width(), box.height() * 0.7, QFontMetricsF(m_font).capHeight() * 1.2});
    return {box.center().x() - side / 2, box.center().y() - side / 2, side, side};
}

// Where a line of text would have it; the ink's middle at the box's middle when the
// glyph is scaled down to fit the box's height.
qreal CharacterDrawing::baseline(QSizeF box) const
{
    if (m_fitScale < 1 && m_ink.height() * m_fitScale >= box.height() - 0.5)
        return box.height() / 2 / m_fitScale - m_ink.center().y();
    if (m_fitScale < 1)
        return (m_ascent - box.height() / 2) + box.height() / 2 / m_fitScale;
    return m_ascent;
}

QRectF CharacterDrawing::inkRect(const QRectF &box)
{
    layOut(box.size());
    if (!m_invisibleLabel.isEmpty())
        return dottedBox(box);
    if (m_text.isEmpty())
        return {};
    const qreal top = box.top() + m_fitScale * (baseline(box.size()) + m_ink.top());
    return {box.center().x() - m_fitScale * m_ink.width() / 2, top, m_fitScale * m_ink.width(),
            m_fitScale * m_ink.height()};
}

void CharacterDrawing::paint(QPainter *painter, const QRectF &box, const QColor &color, const QColor &labelColor)
{
    layOut(box.size());
    if (!m_invisibleLabel.isEmpty()) {
        const QRectF square = dottedBox(box);
        drawCached(painter, square, QStringLiteral("scriva-dotted-box/") + labelColor.name(QColor::HexArgb),
                   [&](QPainter *p, const QRectF &bounds) {
                       QPen pen(labelColor, 2, Qt::DotLine);
                       pen.setCapStyle(Qt::RoundCap);
                       p->setPen(pen);
                       p->drawRoundedRect(bounds.adjusted(1, 1, -1, -1), 6, 6);
                   });
        QFont label = m_labelFont;
        const qreal labelWidth = QFontMetricsF(label).horizontalAdvance(m_invisibleLabel);
        const qreal side = square.width();
        if (labelWidth > side - 8 && labelWidth > 0)
            label.setPointSizeF(std::max(6.0, label.pointSizeF() * (side - 8) / labelWidth));
        painter->setFont(label);
        painter->setPen(labelColor);
        painter->drawText(square, Qt::AlignCenter, m_invisibleLabel);
        return;
    }
    if (m_text.isEmpty())
        return;
    // The ink centred across.
    painter->save();
    painter->translate(box.center().x(), box.top());
    painter->scale(m_fitScale, m_fitScale);
    painter->setPen(color);
    const QPointF origin(-m_ink.center().x(), baseline(box.size()));
    for (const QGlyphRun &run : std::as_const(m_runs))
        painter->drawGlyphRun(origin, run);
    painter->restore();
}
