#pragma once

#include "screens/settings/mailviewcoordinator.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QThread>
#include <QUrl>
#include <memory>
#include <QtQml/qqmlregistration.h>

class Services;

// State of the settings sheet: whether mail can be written, the mail sheet's flag
// and outcome, and the store rating action.
class SettingsViewModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(Services *services READ services WRITE setServices NOTIFY servicesChanged REQUIRED)
    Q_PROPERTY(bool canSendMail READ canSendMail NOTIFY canSendMailChanged)
    Q_PROPERTY(bool isShowingMailView READ isShowingMailView WRITE setShowingMailView NOTIFY isShowingMailViewChanged)
    Q_PROPERTY(MailOutcome result READ result WRITE setResult NOTIFY resultChanged)
public:
    explicit SettingsViewModel(QObject *parent = nullptr);
    ~SettingsViewModel() override;

    [[nodiscard]] Services *services() const { return m_services; }
    void setServices(Services *services);
    [[nodiscard]] bool canSendMail() const { return m_canSendMail; }
    [[nodiscard]] bool isShowingMailView() const { return m_showingMailView; }
    void setShowingMailView(bool showing);
    [[nodiscard]] MailOutcome result() const { return m_result; }
    void setResult(const MailOutcome &result);

    // The store page's address with the single query item action=write-review;
    // an empty address when the store address cannot be taken apart.
    [[nodiscard]] static QUrl reviewUrl(const QUrl &storeUrl);

    // The rate row: opens the store's review form.
    Q_INVOKABLE void rate();
    // The contact row: opens the mail sheet.
    Q_INVOKABLE void contact();

    void classBegin() override {}
    // Asks whether mail can be written; the contact row stays disabled until the
    // answer comes.
    void componentComplete() override;

Q_SIGNALS:
    void servicesChanged();
    void canSendMailChanged();
    void isShowingMailViewChanged();
    void resultChanged();

private:
    void setCanSendMail(bool canSendMail);
    void askCanSendMail();

    QPointer<Services> m_services;
    bool m_canSendMail = false;
    bool m_showingMailView = false;
    MailOutcome m_result;
    // Finding the desktop's mail client runs a program: it is asked off the main thread.
    std::unique_ptr<QThread> m_mailProbe;
};
