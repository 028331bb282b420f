/*
 * Holds a mail being composed as recipients text, subject and body, and builds a message from them
 * on demand. Send and save hand the message to the composer when one is set. Whatever the outcome,
 * the first send, save or cancel ends the session and passes the result and any error to the
 * delegate, if one is set. After that, further calls to send, save or cancel do nothing.
 */
#include "platform/quick/mailcomposeviewcontroller.h"

#include <QRegularExpression>

MailComposeViewController::MailComposeViewController(QObject *parent)
    : QObject(parent)
{
}

void MailComposeViewController::setToRecipients(const QStringList &recipients)
{
    // The list is joined with ", " and split again by message(), so an empty list gives no
    // recipients.
    setRecipients(recipients.join(QStringLiteral(", ")));
}

void MailComposeViewController::setMessageBody(const QString &body, bool isHtml)
{
    if (m_body == body && m_bodyIsHtml == isHtml)
        return;
    m_body = body;
    m_bodyIsHtml = isHtml;
    Q_EMIT bodyChanged();
}

void MailComposeViewController::setRecipients(const QString &recipients)
{
    if (m_recipients == recipients)
        return;
    m_recipients = recipients;
    Q_EMIT recipientsChanged();
}

void MailComposeViewController::setSubject(const QString &subject)
{
    if (m_subject == subject)
        return;
    m_subject = subject;
    Q_EMIT subjectChanged();
}

void MailComposeViewController::setBody(const QString &body)
{
    // Keeps the current HTML flag; only setMessageBody changes the format.
    setMessageBody(body, m_bodyIsHtml);
}

bool MailComposeViewController::canSend() const
{
    // Builds the whole message just to count addresses, so text made only of separators and
    // spaces, such as " , ; ", cannot send.
    return !message().toRecipients.isEmpty();
}

MailMessage MailComposeViewController::message() const
{
    static const QRegularExpression separators(QStringLiteral("[,;]"));
    MailMessage message;
    // Comma and semicolon both split: "a@x, b@y;c@z" yields three trimmed addresses, and empty
    // pieces are dropped.
    for (const QString &part : m_recipients.split(separators, Qt::SkipEmptyParts)) {
        const QString address = part.trimmed();
        if (!address.isEmpty())
            message.toRecipients.append(address);
    }
    message.subject = m_subject;
    message.body = m_body;
    message.bodyIsHtml = m_bodyIsHtml;
    return message;
}

void MailComposeViewController::send()
{
    if (m_finished)
        return;
    // Without a composer the session still ends, reported as Failed with no error.
    finish(m_composer ? m_composer->send(message()) : MailComposer::Finish{MailComposer::Failed, std::nullopt});
}

void MailComposeViewController::save()
{
    if (m_finished)
        return;
    finish(m_composer ? m_composer->saveDraft(message()) : MailComposer::Finish{MailComposer::Failed, std::nullopt});
}

void MailComposeViewController::cancel()
{
    if (m_finished)
        return;
    finish({MailComposer::Cancelled, std::nullopt});
}

void MailComposeViewController::finish(const MailComposer::Finish &finish)
{
    // One session ends once: a second tap while the sheet closes changes nothing.
    m_finished = true;
    Q_EMIT finishedChanged();
    // finished is set and signalled before the delegate hears of the result, so the delegate
    // already sees the ended state.
    if (m_delegate)
        m_delegate->mailComposeControllerDidFinish(this, finish.result, finish.error);
}
