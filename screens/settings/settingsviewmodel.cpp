#include "screens/settings/settingsviewmodel.h"

#include "app/appinfo.h"
#include "app/services.h"
#include "platform/mailcomposer.h"
#include "platform/urlopener.h"

#include <QUrlQuery>

SettingsViewModel::SettingsViewModel(QObject *parent)
    : QObject(parent)
{
}

SettingsViewModel::~SettingsViewModel()
{
    if (m_mailProbe)
        m_mailProbe->wait();
}

void SettingsViewModel::setServices(Services *services)
{
    if (m_services == services)
        return;
    m_services = services;
    Q_EMIT servicesChanged();
}

void SettingsViewModel::componentComplete()
{
    askCanSendMail();
}

void SettingsViewModel::askCanSendMail()
{
    MailComposer *composer = m_services ? m_services->mailComposer() : nullptr;
    if (!composer)
        return;
    // The thread is waited for before this object goes, so both pointers outlive it.
    m_mailProbe.reset(QThread::create([this, composer] {
        const bool canSend = composer->canSendMail();
        QMetaObject::invokeMethod(this, [this, canSend] { setCanSendMail(canSend); }, Qt::QueuedConnection);
    }));
    m_mailProbe->start();
}

void SettingsViewModel::setCanSendMail(bool canSendMail)
{
    if (m_canSendMail == canSendMail)
        return;
    m_canSendMail = canSendMail;
    Q_EMIT canSendMailChanged();
}

void SettingsViewModel::setShowingMailView(bool showing)
{
    if (m_showingMailView == showing)
        return;
    m_showingMailView = showing;
    Q_EMIT isShowingMailViewChanged();
}

void SettingsViewModel::setResult(const MailOutcome &result)
{
    if (m_result == result)
        return;
    m_result = result;
    Q_EMIT resultChanged();
}

QUrl SettingsViewModel::reviewUrl(const QUrl &storeUrl)
{
    if (!storeUrl.isValid() || storeUrl.isRelative())
        return {};
    QUrl url = storeUrl;
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("action"), QStringLiteral("write-review"));
    url.setQuery(query);
    return url.isValid() ? url : QUrl();
}

void SettingsViewModel::rate()
{
    const QUrl url = reviewUrl(QUrl(QString::fromLatin1(AppInfo::storeUrl), QUrl::StrictMode));
    if (url.isEmpty() || !m_services || !m_services->urlOpener())
        return;
    // Whether a browser took the address is not looked at: the screen stays as it is.
    (void)m_services->urlOpener()->open(url);
}

void SettingsViewModel::contact()
{
    setShowingMailView(!m_showingMailView);
}
