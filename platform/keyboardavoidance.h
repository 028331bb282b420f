#pragma once

#include <QObject>

// Keeps the focused text input visible above an on-screen keyboard. The root item
// of the window lifts its content by the keyboard's height while this is enabled.
class KeyboardAvoidance : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(bool toolbarPlaceholderShown READ isToolbarPlaceholderShown WRITE setToolbarPlaceholderShown NOTIFY
                   toolbarPlaceholderShownChanged)
public:
    using QObject::QObject;

    [[nodiscard]] bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    [[nodiscard]] bool isToolbarPlaceholderShown() const { return m_toolbarPlaceholderShown; }
    void setToolbarPlaceholderShown(bool shown);

Q_SIGNALS:
    void enabledChanged();
    void toolbarPlaceholderShownChanged();

private:
    bool m_enabled = false;
    bool m_toolbarPlaceholderShown = true;
};
