#include "platform/quick/mailcomposition.h"

#include <QRegularExpression>

MailComposition::MailComposition(QObject *parent)
    : QObject(parent)
{
}

void MailComposition::setToRecipients(const QStringList &recipients)
{
    setRecipients(recipients.join(QStringLiteral(", ")));
}

void MailComposition::setMessageBody(const QString &body, bool isHtml)
{
    if (m_body == body && m_bodyIsHtml == isHtml)
        return;
    m_body = body;
    m_bodyIsHtml = isHtml;
    Q_EMIT bodyChanged();
}

void MailComposition::setRecipients(const QString &recipients)
{
    if (m_recipients == recipients)
        return;
    m_recipients = recipients;
    Q_EMIT recipientsChanged();
}

void MailComposition::setSubject(const QString &subject)
{
    if (m_subject == subject)
        return;
    m_subject = subject;
    Q_EMIT subjectChanged();
}

void MailComposition::setBody(const QString &body)
{
    setMessageBody(body, m_bodyIsHtml);
}

bool MailComposition::canSend() const
{
    return !message().toRecipients.isEmpty();
}

MailMessage MailComposition::message() const
{
    static const QRegularExpression separators(QStringLiteral("[,;]"));
    MailMessage message;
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

void MailComposition::send()
{
    if (m_finished)
        return;
    finish(m_composer ? m_composer->send(message()) : MailComposer::Finish{MailComposer::Failed, std::nullopt});
}

void MailComposition::save()
{
    if (m_finished)
        return;
    finish(m_composer ? m_composer->saveDraft(message()) : MailComposer::Finish{MailComposer::Failed, std::nullopt});
}

void MailComposition::cancel()
{
    if (m_finished)
        return;
    finish({MailComposer::Cancelled, std::nullopt});
}

void MailComposition::finish(const MailComposer::Finish &finish)
{
    // One session ends once: a second tap while the sheet closes changes nothing.
    m_finished = true;
    Q_EMIT finishedChanged();
    Q_EMIT completed(finish.result, finish.error.value_or(QString()));
}

void MailComposition::setComposer(MailComposer *composer)
{
    if (m_composer == composer)
        return;
    m_composer = composer;
    Q_EMIT composerChanged();
}
