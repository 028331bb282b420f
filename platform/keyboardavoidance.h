#pragma once

#include <QObject>

// Keeps the focused text input visible above an on-screen keyboard: while enabled,
// keyboardHeight is the height of the keyboard on screen, by which the window's
// root item lifts its content. Its keyboard toolbar repeats the focused input's
// placeholder text unless toolbarPlaceholder is switched off, as launching does:
// the composer's card is a text of its own, with nothing to repeat.
class KeyboardAvoidance : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(qreal keyboardHeight READ keyboardHeight NOTIFY keyboardHeightChanged)
    Q_PROPERTY(bool toolbarPlaceholder READ showsToolbarPlaceholder WRITE setToolbarPlaceholder NOTIFY toolbarPlaceholderChanged)
public:
    explicit KeyboardAvoidance(QObject *parent = nullptr);

    [[nodiscard]] bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    // 0 while disabled or while no on-screen keyboard shows.
    [[nodiscard]] qreal keyboardHeight() const;
    [[nodiscard]] bool showsToolbarPlaceholder() const { return m_toolbarPlaceholder; }
    void setToolbarPlaceholder(bool shown);

Q_SIGNALS:
    void enabledChanged();
    void keyboardHeightChanged();
    void toolbarPlaceholderChanged();

private:
    bool m_enabled = false;
    bool m_toolbarPlaceholder = true;
};
