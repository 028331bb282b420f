/*
 * Posts a callable to the application object's thread so it runs on a later event-loop turn.
 */
#include "platform/mainqueue.h"

#include <QCoreApplication>
#include <QMetaObject>

void MainQueue::async(std::function<void()> fn)
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(fn), Qt::QueuedConnection);
}
