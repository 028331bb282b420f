/*
 * Measures the item's bounding box in scene coordinates whenever its geometry changes, it moves to
 * a window, or that window animates a frame. It then publishes the box as rect on a later
 * event-loop turn. m_measured holds the last value measured, and m_rect the last one published.
 */
#include "platform/quick/rectgetter.h"

#include <QPointer>
#include <QQuickWindow>

RectGetter::RectGetter(QQuickItem *parent)
    : QQuickItem(parent)
{
}

void RectGetter::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    measure();
}

void RectGetter::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    // A move to a new window, or to none, connects the per-frame check to that window.
    if (change == ItemSceneChange)
        watch(value.window);
}

void RectGetter::componentComplete()
{
    QQuickItem::componentComplete();
    measure();
}

void RectGetter::watch(QQuickWindow *window)
{
    // Disconnecting first leaves at most one afterAnimating connection, to the current window.
    QObject::disconnect(m_frameConnection);
    // An ancestor that moves does not move this item within its parent, so the
    // frame is checked again before every frame the window draws.
    if (window)
        m_frameConnection = connect(window, &QQuickWindow::afterAnimating, this, &RectGetter::measure);
    measure();
}

void RectGetter::measure()
{
    if (!window() || !isComponentComplete())
        return;
    const QRectF frame = mapRectToScene(boundingRect());
    // An unchanged frame schedules nothing, so the per-frame check queues no work while the item
    // stays put.
    if (frame == m_measured)
        return;
    m_measured = frame;
    QMetaObject::invokeMethod(this, [this, frame] {
        // Checks again against the published value, since several queued updates may land in turn.
        // The call is queued on this object, so it is dropped if the item is deleted first.
        if (m_rect == frame)
            return;
        m_rect = frame;
        Q_EMIT rectChanged();
    }, Qt::QueuedConnection);
}
