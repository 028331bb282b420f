#include "components/focusreturn.h"

#include <QQuickWindow>

namespace {

// The popup whose item holds item, or null when item lies outside every popup.
// A popup's item is a child object of the popup itself.
QObject *popupHolding(QQuickItem *item)
{
    for (QQuickItem *it = item; it; it = it->parentItem()) {
        if (it->inherits("QQuickPopupItem"))
            return it->parent();
    }
    return nullptr;
}

bool canTakeFocus(QQuickItem *item)
{
    return item && item->window() && item->isVisible() && item->isEnabled();
}

} // namespace

FocusReturn::FocusReturn(QObject *parent)
    : QObject(parent)
{
}

void FocusReturn::setPopup(QObject *popup)
{
    if (m_popup == popup)
        return;
    if (m_popup)
        disconnect(m_popup, nullptr, this, nullptr);
    m_popup = popup;
    if (m_popup) {
        // Popup's signals are not public C++ API: connected by name.
        connect(m_popup, SIGNAL(aboutToShow()), this, SLOT(popupAboutToShow()));
        connect(m_popup, SIGNAL(closed()), this, SLOT(popupClosed()));
    }
    Q_EMIT popupChanged();
}

void FocusReturn::remember(QQuickItem *within, int level)
{
    if (level < 0)
        return;
    QQuickItem *focus = within && within->window() ? within->window()->activeFocusItem() : nullptr;
    // A menu's item closes with its menu: the keyboard goes back to where the
    // menu would have given it.
    if (QObject *popup = popupHolding(focus); popup && popup != m_popup && popup->inherits("QQuickMenu")) {
        if (auto *menuReturn = popup->findChild<FocusReturn *>(QString(), Qt::FindDirectChildrenOnly))
            focus = menuReturn->remembered();
    }
    if (m_items.size() <= level)
        m_items.resize(level + 1);
    m_items[level] = focus;
}

bool FocusReturn::restore(int level)
{
    if (level < 0 || level >= m_items.size())
        return false;
    QQuickItem *const item = m_items[level];
    m_items[level] = nullptr;
    if (!canTakeFocus(item))
        return false;
    item->forceActiveFocus(Qt::PopupFocusReason);
    return item->hasActiveFocus();
}

QQuickItem *FocusReturn::remembered(int level) const
{
    return level >= 0 && level < m_items.size() ? m_items[level].data() : nullptr;
}

void FocusReturn::popupAboutToShow()
{
    const QVariant parent = m_popup ? m_popup->property("parent") : QVariant();
    remember(parent.value<QQuickItem *>());
}

void FocusReturn::popupClosed()
{
    const QVariant parent = m_popup ? m_popup->property("parent") : QVariant();
    const auto *within = parent.value<QQuickItem *>();
    QQuickWindow *window = within ? within->window() : nullptr;
    // Another popup that opened meanwhile (one this popup opened as it closed)
    // keeps the keyboard.
    if (window && popupHolding(window->activeFocusItem())) {
        m_items.clear();
        return;
    }
    restore();
}
