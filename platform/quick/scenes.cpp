/*
 * Reports the app's visible top-level windows, its focus window and whether it is active, all read
 * from QGuiApplication, and passes on its state changes. It can also end keyboard editing in the
 * focused window.
 */
#include "platform/quick/scenes.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QQuickItem>
#include <QQuickWindow>

Scenes::Scenes(QObject *parent)
    : QObject(parent)
{
    // Without an application object, foregroundActiveChanged is never emitted.
    if (qGuiApp)
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &Scenes::foregroundActiveChanged);
}

QList<QWindow *> Scenes::windows() const
{
    QList<QWindow *> visible;
    for (QWindow *window : QGuiApplication::topLevelWindows())
        if (window->isVisible())
            visible.append(window);
    return visible;
}

bool Scenes::isForegroundActive() const
{
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

QWindow *Scenes::keyWindow() const
{
    return QGuiApplication::focusWindow();
}

void Scenes::dismissKeyboard()
{
    if (!qGuiApp)
        return;
    if (auto *window = qobject_cast<QQuickWindow *>(keyWindow())) {
        // Focus is cleared only from a real item; the window's content item is left as it is.
        if (QQuickItem *item = window->activeFocusItem(); item && item != window->contentItem())
            item->setFocus(false);
    }
    // The on-screen keyboard is hidden even when the key window is not a Quick window.
    QGuiApplication::inputMethod()->hide();
}
