/*
 * Records how the mail composer ended and asks MailView to close. Setting a controller makes this
 * object its delegate, and the controller reports the end through mailComposeControllerDidFinish.
 * On a new controller or on destruction, the delegate is cleared only while it is still this
 * object, so a delegate set since stays in place.
 */
#include "screens/settings/mailviewcoordinator.h"

MailOutcome MailOutcome::success(MailComposer::Result result)
{
    MailOutcome outcome;
    outcome.m_hasValue = true;
    outcome.m_result = result;
    return outcome;
}

MailOutcome MailOutcome::failure(const QString &error)
{
    MailOutcome outcome;
    outcome.m_hasValue = true;
    outcome.m_result = MailComposer::Failed;
    outcome.m_error = error;
    return outcome;
}

MailViewCoordinator::MailViewCoordinator(QObject *parent)
    : QObject(parent)
{
}

MailViewCoordinator::~MailViewCoordinator()
{
    if (m_controller && m_controller->mailComposeDelegate() == this)
        m_controller->setMailComposeDelegate(nullptr);
}

void MailViewCoordinator::setController(MailComposeViewController *controller)
{
    if (m_controller == controller)
        return;
    if (m_controller && m_controller->mailComposeDelegate() == this)
        m_controller->setMailComposeDelegate(nullptr);
    m_controller = controller;
    if (m_controller)
        m_controller->setMailComposeDelegate(this);
    Q_EMIT controllerChanged();
}

void MailViewCoordinator::mailComposeControllerDidFinish(MailComposeViewController *, MailComposer::Result result,
                                                         const std::optional<QString> &error)
{
    // Any error makes a failure whatever the result code. resultChanged goes out before
    // dismissRequested, so whoever closes the sheet can already read the outcome.
    m_result = error ? MailOutcome::failure(*error) : MailOutcome::success(result);
    Q_EMIT resultChanged();
    Q_EMIT dismissRequested();
}
