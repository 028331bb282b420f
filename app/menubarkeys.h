#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

// The keys that take the keyboard to a window's menu bar: F10, and Alt pressed
// and released alone. Neither acts while a popup other than a menu has the
// keyboard (a sheet, the welcome page): the menus stay behind it.
//
//   MenuBarKeys { window: root; onActivated: ... }
class MenuBarKeys : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickWindow *window READ window WRITE setWindow NOTIFY windowChanged)
public:
    explicit MenuBarKeys(QObject *parent = nullptr);

    [[nodiscard]] QQuickWindow *window() const { return m_window; }
    void setWindow(QQuickWindow *window);

Q_SIGNALS:
    void windowChanged();
    // F10, or Alt alone: open the first menu, or close the open one.
    void activated();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    [[nodiscard]] bool blockedByPopup() const;
    void altNotAlone();

    QPointer<QQuickWindow> m_window;
    // Alt is down and nothing else was pressed since.
    bool m_altAlone = false;
};
