#pragma once

#include "platform/quick/mailcomposeviewcontroller.h"

#include <QPointer>
#include <QStringList>
#include <optional>
#include <QtQml/qqmlregistration.h>

class Services;

// What the feedback mail says about the application and the device.
struct DeviceDetails
{
    std::optional<QString> bundleIdentifier;
    std::optional<QString> version;
    QString systemVersion;
    QString localizedModel;
    QStringList preferredLanguages;

    // This application on this machine, read now.
    [[nodiscard]] static DeviceDetails current();
};

// The feedback mail: a composer filled in, when it is made, with the makers' address,
// the subject "App Feedback" and an HTML body of application and device details.
class ContactViewController : public MailComposeViewController
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Services *services READ services WRITE setServices NOTIFY servicesChanged REQUIRED)
public:
    explicit ContactViewController(QObject *parent = nullptr);
    explicit ContactViewController(const DeviceDetails &details, QObject *parent = nullptr);

    [[nodiscard]] Services *services() const { return m_services; }
    void setServices(Services *services);

    [[nodiscard]] static QString messageBody(const DeviceDetails &details);

Q_SIGNALS:
    void servicesChanged();

private:
    QPointer<Services> m_services;
};
