#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// Hands the keyboard back to the control that opened something (a sheet, a
// popup, a pushed screen) once that closes, so that Tab goes on from that control
// and not from the top of the window. Left alone, Qt gives the keyboard to the
// window's root when a popup closes.
//
//   Dialog { id: dialog; FocusReturn { popup: dialog } }
//
// A popup opened from a menu returns to where the menu would have: the menu's
// own item is gone by then.
class FocusReturn : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // A popup (Popup, Dialog, Menu): the item that has the keyboard when it is about
    // to show gets it back when it has closed, unless another popup took it since.
    Q_PROPERTY(QObject *popup READ popup WRITE setPopup NOTIFY popupChanged)
public:
    explicit FocusReturn(QObject *parent = nullptr);

    [[nodiscard]] QObject *popup() const { return m_popup; }
    void setPopup(QObject *popup);

    // Remembers, at level (a navigation stack's depth below the pushed page), the
    // item that has the keyboard in within's window. A later call at the same
    // level replaces it.
    Q_INVOKABLE void remember(QQuickItem *within, int level = 0);
    // Gives the keyboard back to the item remembered at level and forgets it.
    // False when there is none, or it is gone, hidden or disabled.
    Q_INVOKABLE bool restore(int level = 0);
    // The item remembered at level, null for none.
    [[nodiscard]] Q_INVOKABLE QQuickItem *remembered(int level = 0) const;

Q_SIGNALS:
    void popupChanged();

private Q_SLOTS:
    void popupAboutToShow();
    void popupClosed();

private:
    QPointer<QObject> m_popup;
    QList<QPointer<QQuickItem>> m_items;
};
