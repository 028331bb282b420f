/*
 * Paints the current image centred and scaled to fit the item, and gives the item the image's
 * logical size as its implicit size.
 */
#include "platform/quick/imagepreview.h"

#include <QPainter>

ImagePreview::ImagePreview(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void ImagePreview::setImage(const QImage &image)
{
    // An equal image returns early, so there is no repaint and no change signal.
    if (m_image == image)
        return;
    m_image = image;
    const QSizeF logical = m_image.deviceIndependentSize();
    setImplicitSize(logical.width(), logical.height());
    update();
    Q_EMIT imageChanged();
}

void ImagePreview::paint(QPainter *painter)
{
    if (m_image.isNull())
        return;
    QSizeF size = m_image.size();
    size.scale(width(), height(), Qt::KeepAspectRatio);
    // Centres the scaled size: a 200x100 image in a 100x100 item becomes 100x50, drawn at y=25.
    const QRectF target((width() - size.width()) / 2, (height() - size.height()) / 2, size.width(), size.height());
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(target, m_image);
}
