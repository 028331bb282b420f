#include "platform/quick/symbolimageprovider.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

#include <climits>

SymbolImageProvider::SymbolImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{
}

QImage SymbolImageProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    QImage image;
    if (id == QLatin1String("cardshadow"))
        image = cardShadow();
    else if (id.startsWith(QLatin1String("symbol/")))
        image = symbol(id.mid(7), requestedSize);
    if (size)
        *size = image.size();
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
    for (int layer = 1; layer <= 5; ++layer) {
        const qreal spread = 2 * layer;
        painter.drawRoundedRect(QRectF(10 - spread, 10 - spread, 40 + 2 * spread, 40 + 2 * spread), 8 + spread,
                                8 + spread);
    }
    return image;
}

QImage SymbolImageProvider::symbol(const QString &name, const QSize &size)
{
    // Symbol names are plain file names among the icons.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.startsWith(QLatin1Char('.')))
        return {};
    const QString file = QStringLiteral(":/Scriva/resources/icons/") + name + QStringLiteral(".svg");
    if (!QFile::exists(file))
        return {};
    QSvgRenderer renderer(file);
    if (!renderer.isValid())
        return {};
    const QSize natural = renderer.defaultSize();
    QSize target = natural;
    if (size.width() > 0 && size.height() > 0)
        target = size;
    else if (size.width() > 0 || size.height() > 0)
        target.scale(size.width() > 0 ? size.width() : INT_MAX, size.height() > 0 ? size.height() : INT_MAX,
                     Qt::KeepAspectRatio);
    if (target.isEmpty())
        return {};
    QImage image(target, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const QSizeF fitted = QSizeF(natural).scaled(QSizeF(target), Qt::KeepAspectRatio);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF((target.width() - fitted.width()) / 2,
                                             (target.height() - fitted.height()) / 2), fitted));
    return image;
}
