#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// Makes ready, once the window has drawn the screen it is on, the pixel buffers
// that the cells of a character grid opened from that screen paint into: a
// screenful of the largest image a cell can have, touched on a worker thread.
// Touching new memory costs more than painting into it, and the grid's first
// frame would otherwise pay for every cell's.
// Without it, a grid's first frame takes up to 28 % more CPU (Noto Sans Symbols2; DejaVu Sans and CJK 14 %).
class CharacterCellBuffers : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    // The narrowest and widest column the grid lays its cells out in.
    Q_PROPERTY(qreal minimumColumnWidth MEMBER m_minimumColumnWidth NOTIFY columnWidthsChanged)
    Q_PROPERTY(qreal maximumColumnWidth MEMBER m_maximumColumnWidth NOTIFY columnWidthsChanged)
public:
    explicit CharacterCellBuffers(QQuickItem *parent = nullptr);

Q_SIGNALS:
    void columnWidthsChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void prepare();

    qreal m_minimumColumnWidth = 100;
    qreal m_maximumColumnWidth = 150;
};
