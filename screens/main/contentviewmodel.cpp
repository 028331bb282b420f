#include "screens/main/contentviewmodel.h"

#include "app/services.h"
#include "platform/quick/firstframe.h"

#include <QColor>
#include <QQuickItem>
#include <QQuickWindow>
#include <QThread>

ContentViewModel::ContentViewModel(QObject *parent)
    : QObject(parent)
{
}

ContentViewModel::~ContentViewModel()
{
    // The probe reads the services, which outlive the screen.
    if (m_mailProbe)
        m_mailProbe->wait();
}

void ContentViewModel::setServices(Services *services)
{
    if (m_services == services)
        return;
    m_services = services;
    Q_EMIT servicesChanged();
}

void ContentViewModel::setSelection(int selection)
{
    if (m_selection == selection)
        return;
    m_selection = selection;
    Q_EMIT selectionChanged();
}

void ContentViewModel::setShowSettingsView(bool show)
{
    if (m_showSettingsView == show)
        return;
    m_showSettingsView = show;
    Q_EMIT showSettingsViewChanged();
}

void ContentViewModel::setShowingMailView(bool show)
{
    if (m_isShowingMailView == show)
        return;
    m_isShowingMailView = show;
    Q_EMIT isShowingMailViewChanged();
}

void ContentViewModel::setResult(const QVariant &result)
{
    if (m_result == result)
        return;
    m_result = result;
    Q_EMIT resultChanged();
}

void ContentViewModel::toggleMailView()
{
    // The sheet can only be opened while mail can be sent; it can always close.
    if (!m_isShowingMailView && !m_canSendMail)
        return;
    setShowingMailView(!m_isShowingMailView);
}

void ContentViewModel::componentComplete()
{
    m_packs = new PackListModel(m_services ? m_services->packs() : QList<FontsPack>{},
                                m_services ? m_services->fontResolver() : nullptr, this);
    Q_EMIT packsChanged();
    if (m_services) {
        // Multi-line editors are drawn over the composer's coloured card.
        m_services->setTextViewBackgroundColor(Qt::transparent);
        // Finding the desktop's mail client runs a shell script that starts a
        // dozen processes: it waits until the window is on screen, so that it
        // does not compete with drawing it, and the mail button stays disabled
        // until the answer.
        auto *item = qobject_cast<QQuickItem *>(parent());
        if (QQuickWindow *window = item ? item->window() : nullptr)
            FirstFrame::whenShown(window, [self = QPointer(this)] {
                if (self)
                    self->startMailProbe();
            });
        else
            startMailProbe();
    }
}

void ContentViewModel::startMailProbe()
{
    if (m_mailProbe || !m_services)
        return;
    m_mailProbe.reset(QThread::create([this, services = m_services.data()] {
        const bool canSend = services->canSendMail();
        QMetaObject::invokeMethod(this, [this, canSend] {
            if (m_canSendMail == canSend)
                return;
            m_canSendMail = canSend;
            Q_EMIT canSendMailChanged();
        }, Qt::QueuedConnection);
    }));
    m_mailProbe->start();
}
