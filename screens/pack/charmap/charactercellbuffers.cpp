#include "screens/pack/charmap/charactercellbuffers.h"

#include "screens/pack/charmap/charactercell.h"
#include "screens/pack/charmap/charactergridmodel.h"
#include "screens/pack/charmap/pixelbuffers.h"

#include <QFontMetricsF>
#include <QQuickWindow>
#include <QtMath>

CharacterCellBuffers::CharacterCellBuffers(QQuickItem *parent)
    : QQuickItem(parent)
{
}

void CharacterCellBuffers::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange && value.window)
        connect(value.window, &QQuickWindow::frameSwapped, this, &CharacterCellBuffers::prepare,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
}

void CharacterCellBuffers::prepare()
{
    QQuickWindow *window = this->window();
    if (!window || m_minimumColumnWidth <= 0 || m_maximumColumnWidth <= 0)
        return;
    // A cell's image at its largest: as wide as the widest column, a character of
    // the grid's size over the character in the default font and its code point.
    QFont large;
    large.setPixelSize(qRound(CharacterGridModel::characterPointSize));
    QFont code;
    code.setPixelSize(11);
    const qreal lines = QFontMetricsF(large).height() + QFontMetricsF(QFont()).height() + QFontMetricsF(code).height();
    const qreal ratio = window->effectiveDevicePixelRatio();
    const QSize largest = CharacterCell::textureSize((QSizeF(m_maximumColumnWidth, lines + 8) * ratio).toSize());
    // As many as the narrowest columns fit in the window.
    const int cells = qCeil(window->width() * window->height() / (m_minimumColumnWidth * (lines + 24)));
    PixelBuffers::prepare(qsizetype(largest.width()) * largest.height() * 4, cells);
}
