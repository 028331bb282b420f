#include "screens/pack/charmap/characterglyph.h"

#include "fonts/fallbackfont.h"
#include "screens/pack/charmap/charactergridmodel.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QtMath>
#include <QPainter>
#include <QPainterPath>
#include <QMutex>
#include <QPixmapCache>
#include <QTextLayout>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QThreadPool>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

namespace {

// The face of a font as one raw font. Every cell of a grid has the same two fonts,
// so the last few asked for are kept.
QRawFont rawFontOf(const QFont &font)
{
    struct Entry
    {
        QFont font;
        QRawFont raw;
    };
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

// A code point label ("U+1F600") as glyphs of the font placed by their advances,
// and its width. Its characters are looked up once for each font: shaping every
// cell's label, to measure it and again to draw it, took as long as drawing the
// rest of the cell. None when the font lacks one of them.
std::optional<std::pair<QGlyphRun, qreal>> codePointRun(const QFont &font, const QString &label)
{
    struct Alphabet
    {
        QFont font;
        QRawFont raw;
        std::array<quint32, 128> glyph{};
        std::array<qreal, 128> advance{};
    };
    // Kept by the thread that draws, as the faces it opens are.
    static thread_local std::optional<Alphabet> alphabet;
    if (!alphabet || alphabet->font != font) {
        alphabet = Alphabet{font, rawFontOf(font)};
        const QString letters = QStringLiteral("U+0123456789ABCDEF");
        const QList<quint32> glyphs = alphabet->raw.glyphIndexesForString(letters);
        const QList<QPointF> advances = alphabet->raw.advancesForGlyphIndexes(glyphs);
        for (qsizetype i = 0; i < letters.size() && i < glyphs.size() && i < advances.size(); ++i) {
            alphabet->glyph[letters[i].unicode()] = glyphs[i];
            alphabet->advance[letters[i].unicode()] = advances[i].x();
        }
    }
    QList<quint32> glyphs;
    QList<QPointF> positions;
    qreal x = 0;
    for (const QChar c : label) {
        if (c.unicode() >= alphabet->glyph.size() || alphabet->glyph[c.unicode()] == 0)
            return std::nullopt;
        glyphs.append(alphabet->glyph[c.unicode()]);
        positions.append(QPointF(x, 0));
        x += alphabet->advance[c.unicode()];
    }
    QGlyphRun run;
    run.setRawFont(alphabet->raw);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    return std::pair(run, x);
}

// A picture that many cells draw alike, drawn once at the painter's scale and kept
// in the pixmap cache: stroking a dotted outline or filling a rounded tile costs
// more than all else a cell draws.
template<typename Draw>
void drawCached(QPainter *painter, const QRectF &rect, const QString &key, Draw draw)
{
    const qreal scale = painter->device()->devicePixelRatioF() * painter->transform().m11();
    const QString fullKey = key + QStringLiteral("/%1x%2@%3").arg(rect.width()).arg(rect.height()).arg(scale);
    QPixmap picture;
    if (!QPixmapCache::find(fullKey, &picture)) {
        picture = QPixmap((rect.size() * scale).toSize());
        picture.setDevicePixelRatio(scale);
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        draw(&p, QRectF(QPointF(), rect.size()));
        p.end();
        QPixmapCache::insert(fullKey, picture);
    }
    painter->drawPixmap(rect.topLeft(), picture);
}

} // namespace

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

qreal GlyphDrawing::naturalWidth(QSizeF box)
{
    layOut(box);
    if (!m_invisibleLabel.isEmpty() || m_text.isEmpty())
        return QFontMetricsF(m_font).height() * 0.8;
    return m_ink.width();
}

qreal GlyphDrawing::fitScale(QSizeF box)
{
    layOut(box);
    return m_fitScale;
}

QRectF GlyphDrawing::dottedBox(const QRectF &box) const
{
    // As tall as a capital letter, where the character would stand.
    const qreal side = std::min({box.width(), box.height() * 0.7, QFontMetricsF(m_font).capHeight() * 1.2});
    return {box.center().x() - side / 2, box.center().y() - side / 2, side, side};
}

// Where a line of text would have it; the ink's middle at the box's middle when the
// glyph is scaled down to fit the box's height.
qreal GlyphDrawing::baseline(QSizeF box) const
{
    if (m_fitScale < 1 && m_ink.height() * m_fitScale >= box.height() - 0.5)
        return box.height() / 2 / m_fitScale - m_ink.center().y();
    if (m_fitScale < 1)
        return (m_ascent - box.height() / 2) + box.height() / 2 / m_fitScale;
    return m_ascent;
}

QRectF GlyphDrawing::inkRect(const QRectF &box)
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

void GlyphDrawing::paint(QPainter *painter, const QRectF &box, const QColor &color, const QColor &labelColor)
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

CharacterGlyph::CharacterGlyph(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void CharacterGlyph::setText(const QString &text)
{
    if (!m_drawing.setText(text))
        return;
    invalidate();
    Q_EMIT textChanged();
}

void CharacterGlyph::setFont(const QFont &font)
{
    if (!m_drawing.setFont(font))
        return;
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

qreal CharacterGlyph::fitScale()
{
    layOut();
    return m_fitScale;
}

void CharacterGlyph::layOut()
{
    const QSizeF box = size();
    setImplicitWidth(m_drawing.naturalWidth(box));
    const qreal scale = m_drawing.fitScale(box);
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
    : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    setAntialiasing(true);
    m_small.setFont(QFont());
    m_smallHeight = QFontMetricsF(m_small.font()).height();
    m_codeHeight = QFontMetricsF(m_codeFont).height();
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
    return {m_inset + 4, m_inset + m_padding, width() - 2 * m_inset - 8, m_largeHeight};
}

QRectF CharacterCell::smallBox() const
{
    const QRectF large = largeBox();
    return {large.left(), large.bottom() + 8, large.width(), m_smallHeight};
}

QRectF CharacterCell::codeBox() const
{
    return {0, smallBox().bottom() + 4, width(), m_codeHeight};
}

QRectF CharacterCell::tileRect() const
{
    return QRectF(0, 0, width(), height()).adjusted(m_inset, m_inset, -m_inset, -m_inset);
}

void CharacterCell::paintTile(QPainter *painter, const QRectF &bounds) const
{
    painter->setPen(Qt::NoPen);
    painter->setBrush(m_tileColor);
    painter->drawRoundedRect(bounds, 10, 10);
    if (m_focusRingShown) {
        // Drawn inside the tile's edge, as a border is.
        painter->setPen(QPen(m_focusRingColor, 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(bounds.adjusted(1, 1, -1, -1), 9, 9);
    }
}

namespace {

// The device pixels a rectangle touches.
QRect devicePixels(const QRectF &rect, qreal ratio)
{
    return {QPoint(qFloor(rect.left() * ratio), qFloor(rect.top() * ratio)),
            QPoint(qCeil(rect.right() * ratio) - 1, qCeil(rect.bottom() * ratio) - 1)};
}

QRectF inItemUnits(const QRect &pixels, qreal ratio)
{
    return {pixels.left() / ratio, pixels.top() / ratio, pixels.width() / ratio, pixels.height() / ratio};
}

// The rectangle grown to whole device pixels.
QRectF pixelAligned(const QRectF &rect, qreal ratio)
{
    return inItemUnits(devicePixels(rect, ratio), ratio);
}

// A texture's size in pixels, grown by one more pixel where its width or height
// would be a power of two: a software OpenGL rasteriser compiles its texture
// sampling anew for each mix of power-of-two sides, tens of milliseconds in the
// middle of scrolling, so every cell texture has sides of the other kind.
QSize textureSize(QSize pixels)
{
    const auto isPowerOfTwo = [](int n) { return n > 0 && (n & (n - 1)) == 0; };
    if (isPowerOfTwo(pixels.width()))
        pixels.setWidth(pixels.width() + 1);
    if (isPowerOfTwo(pixels.height()))
        pixels.setHeight(pixels.height() + 1);
    return pixels;
}

// The rectangle grown to whole device pixels, and then as textureSize() grows it.
QRectF textureRect(const QRectF &rect, qreal ratio)
{
    QRect pixels = devicePixels(rect, ratio);
    pixels.setSize(textureSize(pixels.size()));
    return inItemUnits(pixels, ratio);
}

// The pixels of cell images, kept when the scene graph lets go of an image and
// given to the next one. A cell scrolled out hands its pixels to the one scrolled
// in, already in memory: freshly allocated pixels are first touched when the image
// is cleared, and that first touch costs more than painting them.
class PixelBuffers
{
public:
    static QImage image(QSize pixels)
    {
        const qsizetype bytesPerLine = qsizetype(pixels.width()) * 4;
        const qsizetype bytes = bytesPerLine * pixels.height();
        if (bytes <= 0 || bytes > kLargest)
            return QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        uchar *data = instance().take(bytes);
        if (!data)
            return QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        return QImage(data, pixels.width(), pixels.height(), bytesPerLine, QImage::Format_ARGB32_Premultiplied,
                      &PixelBuffers::release, data);
    }

    // Sees, once for each larger size asked for, that `count` buffers of at least
    // that many bytes are kept (within half the pool's limit): the missing ones
    // are made on a worker thread, which touches every page of them, started once
    // the frame being drawn is out. The first screenful of a grid leaves buffers
    // as small as its characters' ink, and the next (End, a fling into wider
    // characters) needs larger ones: touching new memory costs more than painting
    // it, in the frame that waits for it. Cheap to call for every cell painted.
    static void stockUp(qsizetype bytes, int count)
    {
        stock(bytes, count, true);
    }

    // Sees that `count` buffers of at least `bytes` are kept (within half the
    // pool's limit), ahead of any cell: the grid's first frame then paints into
    // memory already touched.
    static void prepare(qsizetype bytes, int count)
    {
        stock(bytes, count, false);
    }

private:
    static void stock(qsizetype bytes, int count, bool oncePerSize)
    {
        if (bytes <= 0 || bytes > kLargest || count <= 0)
            return;
        const qsizetype capacity = rounded(bytes);
        PixelBuffers &buffers = instance();
        int missing = 0;
        {
            const QMutexLocker lock(&buffers.m_mutex);
            if (oncePerSize) {
                if (capacity <= buffers.m_stockedCapacity)
                    return;
                buffers.m_stockedCapacity = capacity;
            }
            const auto kept = std::count_if(buffers.m_free.begin(), buffers.m_free.end(),
                                            [&](const uchar *data) { return PixelBuffers::capacity(data) >= capacity; });
            missing = int(std::min<qsizetype>(count - kept, (kKeptBytes / 2 - buffers.m_keptBytes) / capacity));
        }
        if (missing <= 0)
            return;
        // Queued to the main thread, which is drawing this frame or waiting for it.
        QMetaObject::invokeMethod(qApp, [capacity, missing] {
            QThreadPool::globalInstance()->start([capacity, missing] {
                for (int i = 0; i < missing; ++i) {
                    uchar *data = allocate(capacity);
                    if (!data)
                        return;
                    std::memset(data, 0, size_t(capacity));
                    release(data);
                }
            });
        }, Qt::QueuedConnection);
    }

    // Each buffer holds its capacity in front of the pixels.
    static constexpr qsizetype kHeader = 64; // keeps the pixels aligned as malloc's own
    static constexpr qsizetype kLargest = 1 << 20;
    static constexpr qsizetype kKeptBytes = 8 << 20;

    // Never destroyed: an image may let go of its pixels while the process exits.
    static PixelBuffers &instance()
    {
        static auto *buffers = new PixelBuffers;
        return *buffers;
    }

    uchar *take(qsizetype bytes)
    {
        {
            const QMutexLocker lock(&m_mutex);
            // The smallest kept buffer that is large enough.
            auto best = m_free.end();
            for (auto it = m_free.begin(); it != m_free.end(); ++it)
                if (capacity(*it) >= bytes && (best == m_free.end() || capacity(*it) < capacity(*best)))
                    best = it;
            if (best != m_free.end()) {
                uchar *data = *best;
                m_keptBytes -= capacity(data);
                m_free.erase(best);
                return data;
            }
        }
        return allocate(rounded(bytes));
    }

    // Rounded up, so that a buffer fits the next characters too.
    static qsizetype rounded(qsizetype bytes) { return (bytes + 16383) & ~qsizetype(16383); }

    static uchar *allocate(qsizetype capacity)
    {
        auto *block = static_cast<uchar *>(std::malloc(size_t(kHeader + capacity)));
        if (!block)
            return nullptr;
        std::memcpy(block, &capacity, sizeof capacity);
        return block + kHeader;
    }

    static qsizetype capacity(const uchar *data)
    {
        qsizetype value = 0;
        std::memcpy(&value, data - kHeader, sizeof value);
        return value;
    }

    static void release(void *info)
    {
        auto *data = static_cast<uchar *>(info);
        PixelBuffers &buffers = instance();
        {
            const QMutexLocker lock(&buffers.m_mutex);
            if (buffers.m_keptBytes + capacity(data) <= kKeptBytes) {
                buffers.m_keptBytes += capacity(data);
                buffers.m_free.push_back(data);
                return;
            }
        }
        std::free(data - kHeader);
    }

    QMutex m_mutex;
    std::vector<uchar *> m_free;
    qsizetype m_keptBytes = 0;
    qsizetype m_stockedCapacity = 0;
};

// An image of what draw() paints inside a rectangle of the item.
template<typename Draw>
QImage paintedImage(const QRectF &rect, qreal ratio, Draw draw)
{
    QImage image = PixelBuffers::image(QSize(qRound(rect.width() * ratio), qRound(rect.height() * ratio)));
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.translate(-rect.topLeft());
    draw(&painter);
    return image;
}

// A texture that several image nodes show, gone with the last of them: every
// tile of a window with the same size and look, or the parts of one cell.
class SharedTextureNode : public QSGNode
{
public:
    explicit SharedTextureNode(std::shared_ptr<QSGTexture> texture, QSGImageNode *image = nullptr)
        : m_texture(std::move(texture))
    {
        if (image)
            append(image);
    }

    void append(QSGImageNode *image)
    {
        image->setTexture(m_texture.get());
        appendChildNode(image);
    }

private:
    std::shared_ptr<QSGTexture> m_texture;
};

template<typename Draw>
std::shared_ptr<QSGTexture> sharedTexture(QQuickWindow *window, const QString &key, const QSizeF &size, qreal ratio,
                                          Draw draw)
{
    // Nodes and their textures live on the thread that renders the window; each
    // window's render thread may ask at once.
    static QMutex mutex;
    static QHash<std::pair<QQuickWindow *, QString>, std::weak_ptr<QSGTexture>> textures;
    const QMutexLocker lock(&mutex);
    std::weak_ptr<QSGTexture> &slot = textures[{window, key}];
    if (std::shared_ptr<QSGTexture> texture = slot.lock())
        return texture;
    const QImage image = paintedImage(QRectF(QPointF(), size), ratio, draw);
    std::shared_ptr<QSGTexture> texture(window->createTextureFromImage(image));
    slot = texture;
    // Tiles of sizes no longer shown (a window being resized makes many) are forgotten.
    for (auto it = textures.begin(); it != textures.end();)
        it = it->expired() && it.key() != std::pair(window, key) ? textures.erase(it) : std::next(it);
    return texture;
}

// Each image is drawn at its own size in device pixels. A cell scrolled to a
// fraction of a pixel takes its pixels as they are: filtered, they would come out
// blurred, and the software renderer would resample every image line by line on
// its thread pool, a third of each frame's time.
QSGImageNode *imageNode(QQuickWindow *window, const QRectF &rect)
{
    QSGImageNode *node = window->createImageNode();
    node->setFiltering(QSGTexture::Nearest);
    node->setRect(rect);
    return node;
}

} // namespace

QSGNode *CharacterCell::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    QQuickWindow *window = this->window();
    const qreal ratio = window->effectiveDevicePixelRatio();
    // On whole pixels, so that every tile of a size is the same texture.
    const QRectF tile = pixelAligned(tileRect(), ratio);
    const QRectF tileTexture = textureRect(tile, ratio);
    if (tile.isEmpty()) {
        delete oldNode;
        return nullptr;
    }
    QSGNode *root = oldNode ? oldNode : new QSGNode;
    while (QSGNode *child = root->firstChild()) {
        root->removeChildNode(child);
        delete child;
    }

    const QRectF tileInTexture(QPointF(), tile.size());
    QString key = QStringLiteral("%1x%2@%3/").arg(tile.width()).arg(tile.height()).arg(ratio)
        + m_tileColor.name(QColor::HexArgb);
    if (m_focusRingShown)
        key += u'/' + m_focusRingColor.name(QColor::HexArgb);
    root->appendChildNode(new SharedTextureNode(
        sharedTexture(window, key, tileTexture.size(), ratio, [&](QPainter *p) { paintTile(p, tileInTexture); }),
        imageNode(window, tileTexture)));

    // The large character and the lines under it, each as small as its ink with a
    // margin for antialiasing, one above the other in one image: one buffer to
    // touch, one painter and one texture for the cell.
    const QRectF cell(0, 0, width(), height());
    const auto inkPixels = [&](const QRectF &ink) {
        const QRect pixels = devicePixels(ink.adjusted(-2, -2, 2, 2).intersected(cell), ratio);
        return ink.isEmpty() || pixels.isEmpty() ? QRect() : pixels;
    };
    const QRectF large = largeBox();
    // The code point centred under the characters, at the top of its line.
    const auto codeRun = codePointRun(m_codeFont, m_codePoint);
    const QRectF code = codeRun ? QRectF(codeBox().center().x() - codeRun->second / 2, codeBox().top(),
                                         codeRun->second, m_codeHeight)
                                : QFontMetricsF(m_codeFont).boundingRect(codeBox(), Qt::AlignHCenter | Qt::AlignTop,
                                                                         m_codePoint);
    const QRect parts[2] = {inkPixels(m_large.inkRect(large)), inkPixels(m_small.inkRect(smallBox()).united(code))};
    const QSize size = textureSize(
        QSize(std::max(parts[0].width(), parts[1].width()), parts[0].height() + parts[1].height()));
    if (size.isEmpty())
        return root;
    QImage image = PixelBuffers::image(size);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.translate(-inItemUnits(parts[0], ratio).topLeft());
        if (!parts[0].isEmpty())
            m_large.paint(&painter, large, m_color, m_secondaryColor);
        painter.resetTransform();
        painter.translate(QPointF(0, parts[0].height() / ratio) - inItemUnits(parts[1], ratio).topLeft());
        if (!parts[1].isEmpty()) {
            m_small.paint(&painter, smallBox(), m_color, m_secondaryColor);
            painter.setPen(m_secondaryColor);
            if (codeRun) {
                painter.drawGlyphRun(code.topLeft() + QPointF(0, QFontMetricsF(m_codeFont).ascent()), codeRun->first);
            } else {
                painter.setFont(m_codeFont);
                painter.drawText(codeBox(), Qt::AlignHCenter | Qt::AlignTop, m_codePoint);
            }
        }
    }
    // The texture shares the image's pixels; each node shows its part of it.
    auto *images = new SharedTextureNode(std::shared_ptr<QSGTexture>(window->createTextureFromImage(image)));
    int top = 0;
    for (const QRect &part : parts) {
        if (part.isEmpty())
            continue;
        QSGImageNode *node = imageNode(window, inItemUnits(part, ratio));
        node->setSourceRect(QRectF(QPointF(0, top), part.size()));
        images->append(node);
        top += part.height();
    }
    root->appendChildNode(images);

    // Buffers for the largest image a cell of this size can have, enough for two
    // screenfuls.
    const QSize largest = textureSize((QSizeF(cell.width(), large.height() + 4 + smallBox().bottom() - large.bottom()
                                              + m_codeHeight + 4) * ratio).toSize());
    PixelBuffers::stockUp(qsizetype(largest.width()) * largest.height() * 4,
                          qCeil(2 * window->width() * window->height() / std::max(1.0, width() * height())));
    return root;
}

void CharacterCell::itemChange(ItemChange change, const ItemChangeData &value)
{
    if (change == ItemDevicePixelRatioHasChanged)
        update();
    QQuickItem::itemChange(change, value);
}

CharacterCellBuffers::CharacterCellBuffers(QQuickItem *parent)
    : QQuickItem(parent)
{
}

void CharacterCellBuffers::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange && value.window)
        connect(value.window, &QQuickWindow::frameSwapped, this, &CharacterCellBuffers::prepare,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
}

void CharacterCellBuffers::prepare()
{
    QQuickWindow *window = this->window();
    if (!window || m_minimumColumnWidth <= 0 || m_maximumColumnWidth <= 0)
        return;
    // A cell's image at its largest: as wide as the widest column, a character of
    // the grid's size over the character in the default font and its code point.
    QFont large;
    large.setPixelSize(qRound(CharacterGridModel::characterPointSize));
    QFont code;
    code.setPixelSize(11);
    const qreal lines = QFontMetricsF(large).height() + QFontMetricsF(QFont()).height() + QFontMetricsF(code).height();
    const qreal ratio = window->effectiveDevicePixelRatio();
    const QSize largest = textureSize((QSizeF(m_maximumColumnWidth, lines + 8) * ratio).toSize());
    // As many as the narrowest columns fit in the window.
    const int cells = qCeil(window->width() * window->height() / (m_minimumColumnWidth * (lines + 24)));
    PixelBuffers::prepare(qsizetype(largest.width()) * largest.height() * 4, cells);
}
