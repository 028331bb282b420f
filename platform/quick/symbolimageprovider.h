#pragma once

#include <QQuickImageProvider>

// Draws the images that the screens show, straight from their sources, under
// "image://scriva/":
//   symbol/<name>  a system symbol's SVG at the requested size;
//   tinted/<AARRGGBB>/<name>  the same in one colour (see tinted());
//   cardshadow     the pack card's shadow, a nine-patch image (see PackCard).
// Loading them as image files would have the image reader load every image format
// plugin to ask which one reads them, which costs a start more than the drawing.
//
// Each image becomes a texture of its own rather than a place in the scene
// graph's shared texture atlas: the atlas is made as large as the window (2048 x
// 1024 pixels for a tablet window, 8 MB that a software rasteriser clears before
// the first frame), and these few small images are all the first screen would
// put in it.
class SymbolImageProvider : public QQuickImageProvider
{
public:
    static constexpr QLatin1StringView id{"scriva"};

    SymbolImageProvider();
    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
    // The image of requestImage(), as a texture outside the atlas; null when
    // there is no such image.
    QQuickTextureFactory *requestTexture(const QString &id, QSize *size, const QSize &requestedSize) override;

    // The card's shadow: grey (white level 0.4, 4.36 % opaque) in five rounded
    // layers spreading 2 to 10 points beyond a card with corners of 8, dropped by
    // 6. The card covers the inside 40 x 40 points at (10, 4); every border is 18.
    static QImage cardShadow();
    // A symbol's icon fitted into size, keeping its proportions; null when there
    // is no such symbol. Icons once drawn are kept in cacheFolder (when not
    // empty), keyed by name, size and the SVG's contents, and read back from
    // there: reading them back saves about 3 M instructions at each start over
    // drawing the SVGs.
    static QImage symbol(const QString &name, const QSize &size, const QString &cacheFolder = {});

    // The image in one colour, keeping its coverage: a monochrome icon recoloured.
    static QImage tinted(QImage image, const QColor &color);

    // Where drawn icons are kept: in the application's cache folder by default.
    [[nodiscard]] QString cacheFolder() const { return m_cacheFolder; }
    void setCacheFolder(const QString &folder) { m_cacheFolder = folder; }

private:
    QString m_cacheFolder;
};
