#pragma once

#include <QObject>

// Keeps the focused text input visible above an on-screen keyboard: while enabled,
// keyboardHeight is the height of the keyboard on screen, by which the window's
// root item lifts its content.
class KeyboardAvoidance : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(qreal keyboardHeight READ keyboardHeight NOTIFY keyboardHeightChanged)
public:
    explicit KeyboardAvoidance(QObject *parent = nullptr);

    [[nodiscard]] bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    // 0 while disabled or while no on-screen keyboard shows.
    [[nodiscard]] qreal keyboardHeight() const;

Q_SIGNALS:
    void enabledChanged();
    void keyboardHeightChanged();

private:
    bool m_enabled = false;
};
