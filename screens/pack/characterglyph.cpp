/*
 * Draws one character for the character grid: its glyph centred on its ink and scaled down to fit
 * a box or, for a character without ink, a dotted rounded box holding a short label. GlyphDrawing
 * keeps the text, font and label, measures in layOut() once per box size, and paints; its setters
 * return whether anything changed and force the next layOut() to measure again. CharacterGlyph
 * wraps one GlyphDrawing as a painted item and measures it in its polish step. CharacterCell
 * paints a rounded tile, a large and a small GlyphDrawing, and the code point under them. Tiles
 * and dotted boxes are cached as pixmaps, and raw fonts in a small ring.
 */
#include "screens/pack/characterglyph.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>

#include <array>

namespace {

// The face of a font as one raw font. Every cell of a grid has the same two fonts,
// so the last few asked for are kept.
QRawFont rawFontOf(const QFont &font)
{
    // A font and its raw font; a slot whose raw font is invalid never matches, so slots not yet
    // filled are skipped.
    struct Entry
    {
        QFont font;
        QRawFont raw;
    };
    // Four slots replaced in turn: a fifth new font overwrites the first slot, a sixth the second.
    static std::array<Entry, 4> recent;
    static size_t next = 0;
    for (const Entry &entry : recent)
        if (entry.raw.isValid() && entry.font == font)
            return entry.raw;
    Entry &entry = recent[next];
    next = (next + 1) % recent.size();
    entry = {font, QRawFont::fromFont(font)};
    return entry.raw;
}

// A picture that many cells draw alike, drawn once at the painter's scale and kept
// in the pixmap cache: stroking a dotted outline or filling a rounded tile costs
// more than all else a cell draws.
template<typename Draw>
void drawCached(QPainter *painter, const QRectF &rect, const QString &key, Draw draw)
{
    // The pixel scale of the picture: with a device ratio of 2 and an unscaled painter it is 2, so
    // a 40x40 rectangle gets an 80x80 pixmap.
    const qreal scale = painter->device()->devicePixelRatioF() * painter->transform().m11();
    // Size and scale join the key, so one look at different sizes or scales is kept apart, for
    // example key/40x40@2.
    const QString fullKey = key + QStringLiteral("/%1x%2@%3").arg(rect.width()).arg(rect.height()).arg(scale);
    QPixmap picture;
    if (!QPixmapCache::find(fullKey, &picture)) {
        picture = QPixmap((rect.size() * scale).toSize());
        picture.setDevicePixelRatio(scale);
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        // Drawn from the origin rather than at the rectangle's place, so one picture serves cells
        // at any position.
        draw(&p, QRectF(QPointF(), rect.size()));
        p.end();
        QPixmapCache::insert(fullKey, picture);
    }
    // The pixmap's device pixel ratio maps it back to the rectangle's size in the painter's units.
    painter->drawPixmap(rect.topLeft(), picture);
}

} // namespace

// A change sets m_laidOutFor to a size no box has, so the next layOut() measures again for
// whatever box it gets.
bool GlyphDrawing::setText(const QString &text)
{
    if (m_text == text)
        return false;
    m_text = text;
    m_laidOutFor = {-1, -1};
    return true;
}

bool GlyphDrawing::setFont(const QFont &font)
{
    // An equal font is still taken while no valid raw font exists, so the first setFont() fills
    // m_rawFont even with the font already held.
    if (m_font == font && m_rawFont.isValid())
        return false;
    m_font = font;
    m_rawFont = rawFontOf(m_font);
    m_laidOutFor = {-1, -1};
    return true;
}

bool GlyphDrawing::setInvisibleLabel(const QString &label)
{
    if (m_invisibleLabel == label)
        return false;
    m_invisibleLabel = label;
    m_laidOutFor = {-1, -1};
    return true;
}

void GlyphDrawing::layOut(QSizeF box)
{
    // Repeated calls with the same box reuse the last results.
    if (m_laidOutFor == box)
        return;
    m_laidOutFor = box;
    // Results are cleared first, so a label or empty text leaves no glyph, empty ink and scale 1.
    m_glyph = 0;
    m_ink = {};
    m_fitScale = 1;
    if (!m_invisibleLabel.isEmpty() || m_text.isEmpty())
        return;
    if (m_rawFont.isValid()) {
        // The raw glyph is used only when the text maps to exactly one glyph index; otherwise
        // m_glyph stays 0 and shaped text is drawn.
        const QList<quint32> glyphs = m_rawFont.glyphIndexesForString(m_text);
        if (glyphs.size() == 1)
            m_glyph = glyphs.front();
    }
    const QFontMetricsF metrics(m_font);
    m_ascent = metrics.ascent();
    // The ink, not the advance: a combining mark has no advance and hangs left of
    // its origin, and a wide glyph may reach past its advance.
    m_ink = m_glyph != 0 ? m_rawFont.boundingRect(m_glyph) : metrics.tightBoundingRect(m_text);
    // A character without ink gets a box as wide as its advance and as tall as a line, its top one
    // ascent above the baseline, so centring and scaling still have a size.
    if (m_ink.isEmpty())
        m_ink = QRectF(0, -m_ascent, metrics.horizontalAdvance(m_text), metrics.height());
    // Width first, then height: ink 200x120 in a 100x100 box gives 0.5 from the width, 60 high,
    // which fits. A side of zero or less sets no limit.
    if (box.width() > 0 && m_ink.width() > box.width())
        m_fitScale = box.width() / m_ink.width();
    if (box.height() > 0 && m_ink.height() * m_fitScale > box.height())
        m_fitScale = box.height() / m_ink.height();
}

qreal GlyphDrawing::naturalWidth(QSizeF box)
{
    layOut(box);
    // A label or empty text reports 0.8 of a line's height as its width.
    if (!m_invisibleLabel.isEmpty() || m_text.isEmpty())
        return QFontMetricsF(m_font).height() * 0.8;
    return m_ink.width();
}

qreal GlyphDrawing::fitScale(QSizeF box)
{
    layOut(box);
    return m_fitScale;
}

void GlyphDrawing::paint(QPainter *painter, const QRectF &box, const QColor &color, const QColor &labelColor)
{
    layOut(box.size());
    if (!m_invisibleLabel.isEmpty()) {
        // A dotted box as tall as a capital letter stands where the character is.
        const qreal side = std::min({box.width(), box.height() * 0.7, QFontMetricsF(m_font).capHeight() * 1.2});
        const QRectF square(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
        // The key carries the label colour; drawCached() adds size and scale.
        drawCached(painter, square, QStringLiteral("scriva-dotted-box/") + labelColor.name(QColor::HexArgb),
                   [&](QPainter *p, const QRectF &bounds) {
                       QPen pen(labelColor, 2, Qt::DotLine);
                       pen.setCapStyle(Qt::RoundCap);
                       p->setPen(pen);
                       // Inset by 1 so the 2-wide pen stays inside the pixmap.
                       p->drawRoundedRect(bounds.adjusted(1, 1, -1, -1), 6, 6);
                   });
        QFont label = m_labelFont;
        const qreal labelWidth = QFontMetricsF(label).horizontalAdvance(m_invisibleLabel);
        // Shrunk in proportion to leave 4 on each side, not below 6 points: a label 40 wide in a
        // side of 28 scales by 20/40, so 12 points becomes 6. The width test also keeps the
        // division off zero.
        if (labelWidth > side - 8 && labelWidth > 0)
            label.setPointSizeF(std::max(6.0, label.pointSizeF() * (side - 8) / labelWidth));
        painter->setFont(label);
        painter->setPen(labelColor);
        painter->drawText(square, Qt::AlignCenter, m_invisibleLabel);
        return;
    }
    if (m_text.isEmpty())
        return;
    // The ink centred across, the baseline where a line of text would have it
    // (the ink's middle when the glyph is scaled down to fit its height).
    painter->save();
    // From here coordinates are unscaled font units measured from the box's top centre.
    painter->translate(box.center().x(), box.top());
    painter->scale(m_fitScale, m_fitScale);
    qreal baseline = m_ascent;
    // When the scaled ink fills the height (to within half a unit), the ink's vertical centre goes
    // to the box's middle.
    if (m_fitScale < 1 && m_ink.height() * m_fitScale >= box.height() - 0.5)
        baseline = box.height() / 2 / m_fitScale - m_ink.center().y();
    else if (m_fitScale < 1)
        baseline = (m_ascent - box.height() / 2) + box.height() / 2 / m_fitScale;
    painter->setPen(color);
    // Shifting by the ink's centre centres the ink, not the advance.
    const QPointF origin(-m_ink.center().x(), baseline);
    if (m_glyph != 0) {
        QGlyphRun run;
        run.setRawFont(m_rawFont);
        run.setGlyphIndexes({m_glyph});
        run.setPositions({QPointF()});
        painter->drawGlyphRun(origin, run);
    } else {
        painter->setFont(m_font);
        painter->drawText(origin, m_text);
    }
    // Undoes the translate and scale for whatever the caller draws next.
    painter->restore();
}

CharacterGlyph::CharacterGlyph(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void CharacterGlyph::setText(const QString &text)
{
    // Only a real change measures, repaints and notifies.
    if (!m_drawing.setText(text))
        return;
    invalidate();
    Q_EMIT textChanged();
}

void CharacterGlyph::setFont(const QFont &font)
{
    if (!m_drawing.setFont(font))
        return;
    // The implicit height follows the font's line height.
    setImplicitHeight(QFontMetricsF(font).height());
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
    if (!m_drawing.setInvisibleLabel(label))
        return;
    invalidate();
    Q_EMIT invisibleLabelChanged();
}

void CharacterGlyph::setLabelFont(const QFont &font)
{
    if (m_drawing.labelFont() == font)
        return;
    m_drawing.setLabelFont(font);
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
    // A move alone changes nothing that is measured.
    if (newGeometry.size() != oldGeometry.size())
        invalidate();
}

void CharacterGlyph::invalidate()
{
    polish();
    update();
}

void CharacterGlyph::updatePolish()
{
    layOut();
}

// Measures at once, so a read before the next polish is already current.
qreal CharacterGlyph::fitScale()
{
    layOut();
    return m_fitScale;
}

void CharacterGlyph::layOut()
{
    const QSizeF box = size();
    // The implicit width follows the ink at the current size.
    setImplicitWidth(m_drawing.naturalWidth(box));
    const qreal scale = m_drawing.fitScale(box);
    // A fuzzy compare keeps rounding noise from emitting fitScaleChanged.
    if (!qFuzzyCompare(scale, m_fitScale)) {
        m_fitScale = scale;
        Q_EMIT fitScaleChanged();
    }
}

void CharacterGlyph::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    m_drawing.paint(painter, QRectF(0, 0, width(), height()), m_color, m_labelColor);
}

CharacterCell::CharacterCell(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    // The small drawing starts with the default font so its height is known before setSmallFont().
    m_small.setFont(QFont());
    m_smallHeight = QFontMetricsF(m_small.font()).height();
    m_codeHeight = QFontMetricsF(m_codeFont).height();
    // A new size only repaints: GlyphDrawing measures in paint() for the box it is given.
    connect(this, &QQuickItem::widthChanged, this, [this] { update(); });
    connect(this, &QQuickItem::heightChanged, this, [this] { update(); });
}

void CharacterCell::setCharacter(const QString &character)
{
    const bool large = m_large.setText(character);
    // A character without ink has no small copy: its line stays empty.
    const bool small = m_small.setText(m_large.invisibleLabel().isEmpty() ? character : QString());
    if (!large && !small)
        return;
    update();
    Q_EMIT characterChanged();
}

void CharacterCell::setCodePoint(const QString &codePoint)
{
    if (m_codePoint == codePoint)
        return;
    m_codePoint = codePoint;
    update();
    Q_EMIT codePointChanged();
}

void CharacterCell::setInvisibleLabel(const QString &label)
{
    if (!m_large.setInvisibleLabel(label))
        return;
    // The small copy follows the label: empty while a label shows, the large text again once it is
    // cleared.
    m_small.setText(label.isEmpty() ? m_large.text() : QString());
    update();
    Q_EMIT invisibleLabelChanged();
}

void CharacterCell::setFont(const QFont &font)
{
    if (!m_large.setFont(font))
        return;
    m_largeHeight = QFontMetricsF(font).height();
    update();
    Q_EMIT fontChanged();
}

void CharacterCell::setSmallFont(const QFont &font)
{
    if (!m_small.setFont(font))
        return;
    m_smallHeight = QFontMetricsF(font).height();
    // A label drawn in the large box uses the small line's font.
    m_large.setLabelFont(font);
    update();
    Q_EMIT smallFontChanged();
}

void CharacterCell::setCodeFont(const QFont &font)
{
    if (m_codeFont == font)
        return;
    m_codeFont = font;
    m_codeHeight = QFontMetricsF(font).height();
    update();
    Q_EMIT codeFontChanged();
}

// All four colours share one notify signal.
void CharacterCell::setColorMember(QColor &member, const QColor &color)
{
    if (member == color)
        return;
    member = color;
    update();
    Q_EMIT colorsChanged();
}

void CharacterCell::setColor(const QColor &color)
{
    setColorMember(m_color, color);
}

void CharacterCell::setSecondaryColor(const QColor &color)
{
    setColorMember(m_secondaryColor, color);
}

void CharacterCell::setTileColor(const QColor &color)
{
    setColorMember(m_tileColor, color);
}

void CharacterCell::setFocusRingColor(const QColor &color)
{
    setColorMember(m_focusRingColor, color);
}

void CharacterCell::setFocusRingShown(bool shown)
{
    if (m_focusRingShown == shown)
        return;
    m_focusRingShown = shown;
    update();
    Q_EMIT focusRingShownChanged();
}

void CharacterCell::setInset(qreal inset)
{
    if (qFuzzyCompare(m_inset, inset))
        return;
    m_inset = inset;
    update();
    Q_EMIT layoutChanged();
}

void CharacterCell::setPadding(qreal padding)
{
    if (qFuzzyCompare(m_padding, padding))
        return;
    m_padding = padding;
    update();
    Q_EMIT layoutChanged();
}

// The characters are as wide as the tile less 4 on each side, one under the other
// with 8 between the large and the small one and 4 above the code point.
QRectF CharacterCell::largeBox() const
{
    // Width 120, inset 4 and padding 6 give a box at (8, 10), 104 wide.
    return {m_inset + 4, m_inset + m_padding, width() - 2 * m_inset - 8, m_largeHeight};
}

QRectF CharacterCell::smallBox() const
{
    const QRectF large = largeBox();
    return {large.left(), large.bottom() + 8, large.width(), m_smallHeight};
}

QRectF CharacterCell::codeBox() const
{
    // The code point's line spans the whole item, 4 below the small line.
    return {0, smallBox().bottom() + 4, width(), m_codeHeight};
}

void CharacterCell::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    const QRectF tile = QRectF(0, 0, width(), height()).adjusted(m_inset, m_inset, -m_inset, -m_inset);
    // The key holds only what changes the picture, so tiles of one look and size share a pixmap.
    QString key = QStringLiteral("scriva-tile/") + m_tileColor.name(QColor::HexArgb);
    if (m_focusRingShown)
        key += u'/' + m_focusRingColor.name(QColor::HexArgb);
    drawCached(painter, tile, key, [&](QPainter *p, const QRectF &bounds) {
        p->setPen(Qt::NoPen);
        p->setBrush(m_tileColor);
        p->drawRoundedRect(bounds, 10, 10);
        if (m_focusRingShown) {
            // Drawn inside the tile's edge, as a border is.
            p->setPen(QPen(m_focusRingColor, 2));
            p->setBrush(Qt::NoBrush);
            p->drawRoundedRect(bounds.adjusted(1, 1, -1, -1), 9, 9);
        }
    });
    // The secondary colour is the label colour of a character without ink.
    m_large.paint(painter, largeBox(), m_color, m_secondaryColor);
    m_small.paint(painter, smallBox(), m_color, m_secondaryColor);
    painter->setFont(m_codeFont);
    painter->setPen(m_secondaryColor);
    painter->drawText(codeBox(), Qt::AlignHCenter | Qt::AlignTop, m_codePoint);
}
