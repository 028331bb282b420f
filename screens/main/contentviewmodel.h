#pragma once

#include "screens/main/packlistmodel.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QVariant>
#include <memory>
#include <QtQml/qqmlregistration.h>

class QThread;
class Services;

// State of the main screen: the selected tab, the sheets it shows and the
// catalogue, loaded once when the screen is made.
class ContentViewModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(Services *services READ services WRITE setServices NOTIFY servicesChanged REQUIRED)
    Q_PROPERTY(PackListModel *packs READ packs NOTIFY packsChanged)
    Q_PROPERTY(int selection READ selection WRITE setSelection NOTIFY selectionChanged)
    Q_PROPERTY(bool showSettingsView READ showSettingsView WRITE setShowSettingsView NOTIFY showSettingsViewChanged)
    Q_PROPERTY(bool isShowingMailView READ isShowingMailView WRITE setShowingMailView NOTIFY isShowingMailViewChanged)
    // The outcome of the last feedback mail, written by the mail sheet.
    Q_PROPERTY(QVariant result READ result WRITE setResult NOTIFY resultChanged)
    // Asked of the mail service when the screen is made, away from the main
    // thread (it may ask the desktop); false until the answer is in.
    Q_PROPERTY(bool canSendMail READ canSendMail NOTIFY canSendMailChanged)
public:
    enum Tab { CatalogueTab = 0, ComposerTab = 1 };
    Q_ENUM(Tab)

    explicit ContentViewModel(QObject *parent = nullptr);
    ~ContentViewModel() override;

    [[nodiscard]] Services *services() const { return m_services; }
    void setServices(Services *services);
    [[nodiscard]] PackListModel *packs() const { return m_packs; }

    [[nodiscard]] int selection() const { return m_selection; }
    void setSelection(int selection);
    [[nodiscard]] bool showSettingsView() const { return m_showSettingsView; }
    void setShowSettingsView(bool show);
    [[nodiscard]] bool isShowingMailView() const { return m_isShowingMailView; }
    void setShowingMailView(bool show);
    [[nodiscard]] QVariant result() const { return m_result; }
    void setResult(const QVariant &result);
    [[nodiscard]] bool canSendMail() const { return m_canSendMail; }

    Q_INVOKABLE void toggleSettingsView() { setShowSettingsView(!m_showSettingsView); }
    Q_INVOKABLE void toggleMailView();

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void servicesChanged();
    void packsChanged();
    void selectionChanged();
    void showSettingsViewChanged();
    void isShowingMailViewChanged();
    void resultChanged();
    void canSendMailChanged();

private:
    void startMailProbe();

    QPointer<Services> m_services;
    PackListModel *m_packs = nullptr;
    int m_selection = CatalogueTab;
    bool m_showSettingsView = false;
    bool m_isShowingMailView = false;
    QVariant m_result;
    bool m_canSendMail = false;
    std::unique_ptr<QThread> m_mailProbe;
};
