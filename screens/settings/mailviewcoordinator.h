#pragma once

#include "platform/mailcomposer.h"
#include "platform/quick/mailcomposeviewcontroller.h"

#include <QObject>
#include <QPointer>
#include <optional>
#include <QtQml/qqmlregistration.h>

// How one feedback mail ended: nothing yet, a success with the composer's result
// code, or a failure with the error the composer gave.
class MailOutcome
{
    Q_GADGET
    QML_VALUE_TYPE(mailOutcome)
    Q_PROPERTY(bool hasValue READ hasValue)
    Q_PROPERTY(bool isSuccess READ isSuccess)
    Q_PROPERTY(MailComposer::Result result READ result)
    Q_PROPERTY(QString error READ error)
public:
    MailOutcome() = default;
    [[nodiscard]] static MailOutcome success(MailComposer::Result result);
    [[nodiscard]] static MailOutcome failure(const QString &error);

    [[nodiscard]] bool hasValue() const { return m_hasValue; }
    [[nodiscard]] bool isSuccess() const { return m_hasValue && !m_error; }
    // The result code of a success.
    [[nodiscard]] MailComposer::Result result() const { return m_result; }
    // The error of a failure.
    [[nodiscard]] QString error() const { return m_error.value_or(QString()); }

    friend bool operator==(const MailOutcome &, const MailOutcome &) = default;

private:
    bool m_hasValue = false;
    MailComposer::Result m_result = MailComposer::Cancelled;
    std::optional<QString> m_error;
};

// The composer's delegate inside MailView: when the user finishes, it writes the
// outcome, then asks for the sheet to close.
class MailViewCoordinator : public QObject, public MailComposeDelegate
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MailComposeViewController *controller READ controller WRITE setController NOTIFY controllerChanged)
    Q_PROPERTY(MailOutcome result READ result NOTIFY resultChanged)
public:
    explicit MailViewCoordinator(QObject *parent = nullptr);
    ~MailViewCoordinator() override;

    [[nodiscard]] MailComposeViewController *controller() const { return m_controller; }
    void setController(MailComposeViewController *controller);
    [[nodiscard]] MailOutcome result() const { return m_result; }

    void mailComposeControllerDidFinish(MailComposeViewController *controller, MailComposer::Result result,
                                        const std::optional<QString> &error) override;

Q_SIGNALS:
    void controllerChanged();
    void resultChanged();
    void dismissRequested();

private:
    QPointer<MailComposeViewController> m_controller;
    MailOutcome m_result;
};
