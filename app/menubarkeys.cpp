/*
 * Watches one window for F10 and for Alt pressed and released with nothing in between, and emits
 * activated() for either. While Alt is down alone, the same filter also sits on the application,
 * so a key pressed anywhere clears the Alt state; altNotAlone() removes that filter again.
 */
#include "app/menubarkeys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QQuickItem>

MenuBarKeys::MenuBarKeys(QObject *parent)
    : QObject(parent)
{
}

void MenuBarKeys::setWindow(QQuickWindow *window)
{
    if (m_window == window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    // Drops a pending Alt and the application filter before the window changes.
    altNotAlone();
    if (m_window)
        m_window->installEventFilter(this);
    Q_EMIT windowChanged();
}

bool MenuBarKeys::blockedByPopup() const
{
    // A popup's item is a child object of the popup; a menu's keyboard is the bar's own.
    for (QQuickItem *it = m_window->activeFocusItem(); it; it = it->parentItem()) {
        if (it->inherits("QQuickPopupItem"))
            return !(it->parent() && it->parent()->inherits("QQuickMenu"));
    }
    return false;
}

bool MenuBarKeys::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride: {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Alt never ends the Alt-alone state. Only its first non-repeated press on the window,
        // with Alt as the sole modifier, starts it.
        if (key->key() == Qt::Key_Alt) {
            if (watched == m_window && event->type() == QEvent::KeyPress && !key->isAutoRepeat()
                && key->modifiers() == Qt::AltModifier && !m_altAlone) {
                m_altAlone = true;
                // Alt+letter goes to a shortcut before the window hears of the
                // letter: while Alt is down, every key pressed anywhere is seen.
                QCoreApplication::instance()->installEventFilter(this);
            }
            return false;
        }
        // Any other key, seen on any object, means Alt was not alone.
        altNotAlone();
        if (watched == m_window && event->type() == QEvent::KeyPress && key->key() == Qt::Key_F10
            && key->modifiers() == Qt::NoModifier && !blockedByPopup()) {
            Q_EMIT activated();
            // Consumed, so the window does not handle F10 as well.
            return true;
        }
        return false;
    }
    case QEvent::KeyRelease: {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (watched != m_window || key->key() != Qt::Key_Alt || key->isAutoRepeat() || !m_altAlone)
            return false;
        // Cleared before the popup check, so a blocked release still ends the state.
        altNotAlone();
        if (blockedByPopup())
            return false;
        Q_EMIT activated();
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::FocusOut:
        // A click or a loss of focus while Alt is down cancels it.
        altNotAlone();
        return false;
    default:
        return false;
    }
}

void MenuBarKeys::altNotAlone()
{
    if (!m_altAlone)
        return;
    m_altAlone = false;
    QCoreApplication::instance()->removeEventFilter(this);
}
