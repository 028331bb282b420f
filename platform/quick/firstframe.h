#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

#include <functional>

// Whether a window has put its first frame on screen. Work that the first look of
// a window does not need (menu commands, pages shown over the window) waits for it,
// so that the window appears as early as it can.
//
//   FirstFrame { id: firstFrame; window: root }
//   Instantiator { active: firstFrame.shown; ... }
class FirstFrame : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickWindow *window READ window WRITE setWindow NOTIFY windowChanged)
    Q_PROPERTY(bool shown READ isShown NOTIFY shownChanged)
public:
    explicit FirstFrame(QObject *parent = nullptr);

    [[nodiscard]] QQuickWindow *window() const { return m_window; }
    void setWindow(QQuickWindow *window);
    [[nodiscard]] bool isShown() const { return m_shown; }

    // Runs fn on the main thread once window has shown a frame: at once when it is
    // known to have, otherwise after its next frame (one is asked for). fn is
    // dropped, unrun, if the window goes away first.
    static void whenShown(QQuickWindow *window, std::function<void()> fn);

Q_SIGNALS:
    void windowChanged();
    void shownChanged();

private:
    QPointer<QQuickWindow> m_window;
    bool m_shown = false;
};
