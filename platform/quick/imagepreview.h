#pragma once

#include <QImage>
#include <QVariant>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// Shows a QImage scaled to fit, keeping its aspect ratio; its implicit size is the
// image's size in logical pixels.
class ImagePreview : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    // A QImage, handed through QML as a variant: QML has no image value type.
    Q_PROPERTY(QVariant image READ imageValue WRITE setImageValue NOTIFY imageChanged)
public:
    explicit ImagePreview(QQuickItem *parent = nullptr);

    [[nodiscard]] QImage image() const { return m_image; }
    void setImage(const QImage &image);
    [[nodiscard]] QVariant imageValue() const { return m_image; }
    void setImageValue(const QVariant &image) { setImage(image.value<QImage>()); }

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void imageChanged();

private:
    QImage m_image;
};
