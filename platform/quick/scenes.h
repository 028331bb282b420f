#pragma once

#include <QList>
#include <QObject>

class QWindow;

// The application's windows and its activation state: whether it is in the
// foreground and active, and which window has the keyboard.
class Scenes : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool foregroundActive READ isForegroundActive NOTIFY foregroundActiveChanged)
public:
    explicit Scenes(QObject *parent = nullptr);

    // The visible top-level windows, in creation order.
    [[nodiscard]] virtual QList<QWindow *> windows() const;
    [[nodiscard]] virtual bool isForegroundActive() const;
    // The window that receives key events, or none.
    [[nodiscard]] virtual QWindow *keyWindow() const;

    // Ends editing in the key window: clears the active focus and hides the
    // on-screen keyboard.
    Q_INVOKABLE void dismissKeyboard();

Q_SIGNALS:
    void foregroundActiveChanged();
};
