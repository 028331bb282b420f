#pragma once

#include "screens/main/packlistmodel.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

class Services;

// State of the main screen. The catalogue is loaded once, when the screen is made.
class ContentViewModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(Services *services READ services WRITE setServices NOTIFY servicesChanged REQUIRED)
    Q_PROPERTY(PackListModel *packs READ packs NOTIFY packsChanged)
public:
    explicit ContentViewModel(QObject *parent = nullptr);

    [[nodiscard]] Services *services() const { return m_services; }
    void setServices(Services *services);
    [[nodiscard]] PackListModel *packs() const { return m_packs; }

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void servicesChanged();
    void packsChanged();

private:
    QPointer<Services> m_services;
    PackListModel *m_packs = nullptr;
};
