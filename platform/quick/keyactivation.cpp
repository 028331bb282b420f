/*
 * Filters key events on one window. When Return or Enter reaches an enabled focused button, it
 * sends that button a Space key instead. The window setter moves the filter from the old window to
 * the new one.
 */
#include "platform/quick/keyactivation.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QQuickItem>

namespace {

bool isButton(const QQuickItem *item)
{
    // A disabled button or a non-button is passed over, so the original key goes on unchanged.
    return item && item->inherits("QQuickAbstractButton") && item->isEnabled();
}

} // namespace

KeyActivation::KeyActivation(QObject *parent)
    : QObject(parent)
{
}

void KeyActivation::setWindow(QQuickWindow *window)
{
    if (m_window == window)
        return;
    // The filter comes off the old window first, so this object filters only one window at a time.
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (m_window)
        m_window->installEventFilter(this);
    Q_EMIT windowChanged();
}

bool KeyActivation::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    QQuickItem *focus = m_window->activeFocusItem();
    if (!isButton(focus))
        return false;
    // The button sees a Space key, so that it shows pressed and clicks on release.
    QKeyEvent space(key->type(), Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), key->isAutoRepeat());
    QCoreApplication::sendEvent(focus, &space);
    // Returning true stops the original Return or Enter from also reaching the item.
    return true;
}
