#pragma once

#include <QMetaObject>
#include <QQuickItem>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

// Reports its own frame in window coordinates through rect. Fill an item with it to
// know where that item is on screen. The frame is measured after each layout, and
// rect is written on a later turn of the main queue, never while the scene is
// being laid out. It draws nothing.
class RectGetter : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QRectF rect READ rect NOTIFY rectChanged)
public:
    explicit RectGetter(QQuickItem *parent = nullptr);

    [[nodiscard]] QRectF rect() const { return m_rect; }

Q_SIGNALS:
    void rectChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void componentComplete() override;

private:
    void measure();
    void watch(QQuickWindow *window);

    QRectF m_rect;
    QRectF m_measured;
    QMetaObject::Connection m_frameConnection;
};
