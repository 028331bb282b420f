#pragma once

// What the probes that time a change to its frame share: finding items by name,
// and the time from a change to the first frame swapped that shows it.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <atomic>
#include <functional>

namespace probe {

inline void collect(QQuickItem *item, QLatin1String name, QList<QQuickItem *> &found)
{
    if (item->objectName() == name)
        found.append(item);
    for (QQuickItem *child : item->childItems())
        collect(child, name, found);
}

inline QList<QQuickItem *> itemsNamed(QQuickItem *root, QLatin1String name)
{
    QList<QQuickItem *> found;
    collect(root, name, found);
    return found;
}

inline QQuickItem *findItem(QQuickItem *root, QLatin1String name)
{
    return itemsNamed(root, name).value(0);
}

// Runs change, then waits for the first frame swapped after done() held while the
// scene was synchronised for it (read then, as the main thread is held, so what it
// reads is what that frame shows); the time from the change to that swap in ms.
inline double timeToFrame(QQuickWindow *window, const std::function<void()> &change,
                          const std::function<bool()> &done = [] { return true; })
{
    QElapsedTimer timer;
    std::atomic_bool complete = false;
    std::atomic<qint64> swappedAt = -1;
    QEventLoop loop;
    const auto sync = QObject::connect(window, &QQuickWindow::beforeSynchronizing, window, [&] {
        if (!complete)
            complete = done();
    }, Qt::DirectConnection);
    const auto swap = QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
        if (!complete || swappedAt != -1)
            return;
        swappedAt = timer.nsecsElapsed();
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    }, Qt::DirectConnection);
    // Until the frame wanted has come, one more is asked for after each swap.
    const auto more = QObject::connect(window, &QQuickWindow::frameSwapped, window, &QQuickWindow::update,
                                       Qt::QueuedConnection);
    timer.start();
    change();
    window->update();
    loop.exec();
    QObject::disconnect(sync);
    QObject::disconnect(swap);
    QObject::disconnect(more);
    return double(swappedAt) / 1e6;
}

// A few frames with nothing asked for, then a pause, so that transitions end.
inline void settle(QQuickWindow *window, int frames = 3)
{
    for (int i = 0; i < frames; ++i)
        timeToFrame(window, [] {});
    QEventLoop loop;
    QTimer::singleShot(300, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace probe
