#include "platform/keyboardavoidance.h"

void KeyboardAvoidance::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    Q_EMIT enabledChanged();
}

void KeyboardAvoidance::setToolbarPlaceholderShown(bool shown)
{
    if (m_toolbarPlaceholderShown == shown)
        return;
    m_toolbarPlaceholderShown = shown;
    Q_EMIT toolbarPlaceholderShownChanged();
}
