#include "screens/pack/charmap/charactercell.h"

#include "screens/pack/charmap/pixelbuffers.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QMutex>
#include <QPainter>
#include <QQuickWindow>
#include <QRawFont>
#include <QSGImageNode>
#include <QtMath>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

namespace {

// A code point label ("U+1F600") as glyphs of the font placed by their advances,
// and its width. Its characters are looked up once for each font: shaping every
// cell's label, to measure it and again to draw it, took as long as drawing the
// rest of the cell. None when the font lacks one of them.
// Without it, a frame of Unifont's scroll takes a quarter more CPU (Noto Sans CJK 4 % more).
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
        alphabet = Alphabet{font, QRawFont::fromFont(font)};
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

} // namespace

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

// A texture's size in pixels, grown by one more pixel where its width or height
// would be a power of two: a software OpenGL rasteriser compiles its texture
// sampling anew for each mix of power-of-two sides, tens of milliseconds in the
// middle of scrolling, so every cell texture has sides of the other kind.
// Without it, End on Unifont under Xvfb's software OpenGL takes 47-175 ms instead of 36-44 (3 runs each).
QSize CharacterCell::textureSize(QSize pixels)
{
    const auto isPowerOfTwo = [](int n) { return n > 0 && (n & (n - 1)) == 0; };
    if (isPowerOfTwo(pixels.width()))
        pixels.setWidth(pixels.width() + 1);
    if (isPowerOfTwo(pixels.height()))
        pixels.setHeight(pixels.height() + 1);
    return pixels;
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

// The rectangle grown to whole device pixels, and then as textureSize() grows it.
QRectF textureRect(const QRectF &rect, qreal ratio)
{
    QRect pixels = devicePixels(rect, ratio);
    pixels.setSize(CharacterCell::textureSize(pixels.size()));
    return inItemUnits(pixels, ratio);
}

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

