#include "platform/quick/snapshotimage.h"

#include <QQuickWindow>

QImage snapshotImage(const QRectF &bounds, QQuickWindow *window)
{
    if (!window || bounds.isEmpty())
        return {};
    const QImage whole = window->grabWindow();
    if (whole.isNull())
        return {};
    // The software renderer's grab has the window's pixel size but leaves the
    // image's own ratio at 1, so the ratio is the window's.
    const qreal ratio = window->effectiveDevicePixelRatio();
    const QRectF scaled(bounds.topLeft() * ratio, bounds.size() * ratio);
    // Round the edges, not the origin and size separately, so that the cut is as
    // large as the card's size in pixels wherever it lies.
    const QRect pixels = QRect(QPoint(qRound(scaled.left()), qRound(scaled.top())),
                               QPoint(qRound(scaled.right()) - 1, qRound(scaled.bottom()) - 1))
                             .intersected(whole.rect());
    if (pixels.isEmpty())
        return {};
    QImage cut = whole.copy(pixels);
    cut.setDevicePixelRatio(ratio);
    return cut;
}
