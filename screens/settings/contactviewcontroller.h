#pragma once

#include "platform/quick/mailcomposition.h"

#include <QPointer>
#include <QStringList>
#include <optional>
#include <QtQml/qqmlregistration.h>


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
class ContactViewController : public MailComposition
{
    Q_OBJECT
    QML_ELEMENT
public:
    explicit ContactViewController(QObject *parent = nullptr);
    explicit ContactViewController(const DeviceDetails &details, QObject *parent = nullptr);

    [[nodiscard]] static QString messageBody(const DeviceDetails &details);
};
