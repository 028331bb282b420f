/*
 * Reports the on-screen keyboard's height to QML while enabled, following the input method's
 * visibility and keyboard rectangle.
 */
#include "platform/keyboardavoidance.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QRectF>

KeyboardAvoidance::KeyboardAvoidance(QObject *parent)
    : QObject(parent)
{
    // Without a QGuiApplication there is no input method to follow, and keyboardHeight stays 0.
    if (QInputMethod *input = qGuiApp ? QGuiApplication::inputMethod() : nullptr) {
        // keyboardHeight reads both the visibility and the rectangle, so a change to either is
        // reported.
        connect(input, &QInputMethod::visibleChanged, this, &KeyboardAvoidance::keyboardHeightChanged);
        connect(input, &QInputMethod::keyboardRectangleChanged, this, &KeyboardAvoidance::keyboardHeightChanged);
    }
}

void KeyboardAvoidance::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    Q_EMIT enabledChanged();
    // Switching changes keyboardHeight between 0 and the keyboard's height, so its signal follows.
    Q_EMIT keyboardHeightChanged();
}

void KeyboardAvoidance::setToolbarPlaceholder(bool shown)
{
    if (m_toolbarPlaceholder == shown)
        return;
    m_toolbarPlaceholder = shown;
    Q_EMIT toolbarPlaceholderChanged();
}

qreal KeyboardAvoidance::keyboardHeight() const
{
    const QInputMethod *input = qGuiApp ? QGuiApplication::inputMethod() : nullptr;
    if (!m_enabled || !input || !input->isVisible())
        return 0;
    return input->keyboardRectangle().height();
}
