#include "platform/quick/firstframe.h"

void FirstFrame::whenShown(QQuickWindow *window, std::function<void()> fn)
{
    if (!window || !fn)
        return;
    // Frames may be swapped on the render thread: fn hears of it on the main one.
    QObject::connect(window, &QQuickWindow::frameSwapped, window, std::move(fn),
                     static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    window->update();
}
