/*
 * Draws symbol icons from SVG resources, recolours them and paints the card shadow, serving each
 * as a texture of its own. requestTexture goes through requestImage, which dispatches on the id's
 * prefix; symbol() reads a disk cache of raw pixels keyed by name, size and the SVG's hash, draws
 * with the SVG image reader only on a miss, and writes the result back.
 */
#include "platform/quick/symbolimageprovider.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QQuickWindow>
#include <QSaveFile>
#include <QStandardPaths>

#include <climits>

namespace {

// A drawn icon as kept in the cache: its premultiplied ARGB pixels, row after row,
// in the byte order of this machine; the size is in the file name.
QImage readCached(const QString &path, const QSize &size)
{
    QFile file(path);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // The file must hold exactly width × height × 4 bytes, 2304 for a 24×24 icon; any other length
    // counts as a miss.
    const qint64 bytes = qint64(size.width()) * size.height() * 4;
    if (image.isNull() || !file.open(QIODevice::ReadOnly) || file.size() != bytes)
        return {};
    for (int y = 0; y < size.height(); ++y)
        if (file.read(reinterpret_cast<char *>(image.scanLine(y)), size.width() * 4) != size.width() * 4)
            return {};
    return image;
}

void writeCached(const QString &folder, const QString &path, const QImage &image)
{
    // A folder that cannot be made or a file that cannot be opened just leaves the icon uncached.
    if (!QDir().mkpath(folder))
        return;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    for (int y = 0; y < image.height(); ++y)
        file.write(reinterpret_cast<const char *>(image.constScanLine(y)), image.width() * 4);
    // Until commit the old cache file stays in place, so readers see either it or the whole new
    // icon.
    file.commit();
}

// An image drawn as a texture of its own, outside the scene graph's atlas.
class OwnTextureFactory : public QQuickTextureFactory
{
public:
    explicit OwnTextureFactory(QImage image)
        : m_image(std::move(image))
    {
    }
    QSGTexture *createTexture(QQuickWindow *window) const override
    {
        // Without QQuickWindow::TextureCanUseAtlas.
        return window->createTextureFromImage(m_image);
    }
    [[nodiscard]] QSize textureSize() const override { return m_image.size(); }
    [[nodiscard]] int textureByteCount() const override { return int(m_image.sizeInBytes()); }
    [[nodiscard]] QImage image() const override { return m_image; }

private:
    QImage m_image;
};

} // namespace

SymbolImageProvider::SymbolImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Texture)
{
    // An empty cache location leaves m_cacheFolder empty, which turns the disk cache off.
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (!cache.isEmpty())
        m_cacheFolder = cache + QStringLiteral("/symbols");
}

QImage SymbolImageProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    QImage image;
    if (id == QLatin1String("cardshadow"))
        image = cardShadow();
    else if (id.startsWith(QLatin1String("symbol/")))
        image = symbol(id.mid(7), requestedSize, m_cacheFolder);
    else if (id.startsWith(QLatin1String("tinted/"))) {
        // tinted/<AARRGGBB>/<name>
        const QStringView rest = QStringView(id).mid(7);
        const qsizetype slash = rest.indexOf(QLatin1Char('/'));
        bool ok = false;
        // The colour must be exactly eight hex digits before the slash: for "tinted/ff000000/gear"
        // slash is 8, argb is 0xff000000 and the name starts at 9; any other shape gives a null
        // image.
        const uint argb = slash == 8 ? rest.left(8).toUInt(&ok, 16) : 0;
        if (ok)
            image = tinted(symbol(rest.mid(9).toString(), requestedSize, m_cacheFolder), QColor::fromRgba(argb));
    }
    if (size)
        *size = image.size();
    return image;
}

QQuickTextureFactory *SymbolImageProvider::requestTexture(const QString &id, QSize *size, const QSize &requestedSize)
{
    QImage image = requestImage(id, size, requestedSize);
    if (image.isNull())
        return nullptr;
    return new OwnTextureFactory(std::move(image));
}

QImage SymbolImageProvider::tinted(QImage image, const QColor &color)
{
    if (image.isNull())
        return image;
    // SourceIn keeps each pixel's alpha and replaces its colour; converting to premultiplied ARGB
    // first gives it an alpha channel to keep.
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), color);
    return image;
}

QImage SymbolImageProvider::cardShadow()
{
    QImage image(60, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgbF(0.4f, 0.4f, 0.4f, 0.0436f));
    // Each layer adds the same faint grey, so overlaps darken toward the card: layer 1 is 44×44 at
    // (8, 8) with radius 10, layer 5 is 60×60 at (0, 0) with radius 18, filling the image.
    for (int layer = 1; layer <= 5; ++layer) {
        const qreal spread = 2 * layer;
        painter.drawRoundedRect(QRectF(10 - spread, 10 - spread, 40 + 2 * spread, 40 + 2 * spread), 8 + spread,
                                8 + spread);
    }
    return image;
}

QImage SymbolImageProvider::symbol(const QString &name, const QSize &size, const QString &cacheFolder)
{
    // Symbol names are plain file names among the icons.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.startsWith(QLatin1Char('.')))
        return {};
    QFile file(QStringLiteral(":/Scriva/resources/icons/") + name + QStringLiteral(".svg"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray svg = file.readAll();

    // Fully asked-for sizes can be looked up before drawing; others depend on the
    // SVG's own size.
    QString cached;
    if (!cacheFolder.isEmpty() && size.width() > 0 && size.height() > 0) {
        // Hashing the SVG into the name means an edited icon misses instead of reading stale
        // pixels; a 24×24 gear becomes <folder>/gear-24x24-<16 hex digits>.argb.
        const QByteArray digest = QCryptographicHash::hash(svg, QCryptographicHash::Sha1).toHex().left(16);
        cached = QStringLiteral("%1/%2-%3x%4-%5.argb")
                     .arg(cacheFolder, name)
                     .arg(size.width())
                     .arg(size.height())
                     .arg(QString::fromLatin1(digest));
        if (QImage image = readCached(cached, size); !image.isNull())
            return image;
    }

    // Drawn by the image format plugin for SVG, loaded on the first icon that
    // is not in the cache.
    QBuffer buffer;
    buffer.setData(svg);
    QImageReader reader(&buffer, "svg");
    const QSize natural = reader.size();
    if (!reader.canRead() || natural.isEmpty())
        return {};
    QSize target = natural;
    // A full request sets the canvas; a one-sided one scales the natural size into that bound,
    // INT_MAX leaving the other side free: a 20×10 SVG asked for width 40 gets 40×20, and no
    // request keeps 20×10.
    if (size.width() > 0 && size.height() > 0)
        target = size;
    else if (size.width() > 0 || size.height() > 0)
        target.scale(size.width() > 0 ? size.width() : INT_MAX, size.height() > 0 ? size.height() : INT_MAX,
                     Qt::KeepAspectRatio);
    if (target.isEmpty())
        return {};
    // The drawing keeps its proportions inside the target: a 20×10 SVG on a 32×32 canvas draws at
    // 32×16 and is centred 8 pixels down.
    const QSize fitted = natural.scaled(target, Qt::KeepAspectRatio);
    reader.setScaledSize(fitted);
    const QImage drawn = reader.read();
    if (drawn.isNull())
        return {};
    QImage image(target, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.drawImage(QPoint((target.width() - fitted.width()) / 2, (target.height() - fitted.height()) / 2), drawn);
    }
    // Only requests with both sides given have a cache name, so partial sizes are drawn every
    // time.
    if (!cached.isEmpty())
        writeCached(cacheFolder, cached, image);
    return image;
}
