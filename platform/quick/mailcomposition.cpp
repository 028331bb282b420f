/*
 * Holds the mail shown in a composer sheet and runs its Send, Save and Cancel. Each setter signals
 * only on a real change, and message() parses the recipients text anew on every call. setPrepared
 * takes a snapshot, and isWritten compares against it to decide whether Cancel must ask before
 * throwing the mail away; discard and keepEditing answer that question. A success or a cancel sets
 * finished once, while a failure only sets the failure text and emits completed, leaving the
 * session open to try again.
 */
#include "platform/quick/mailcomposition.h"

#include <QDateTime>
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

void MailComposition::setPrepared()
{
    // Call this after filling in the mail; until then the snapshot is empty, and any recipient
    // makes the mail count as written.
    m_prepared = message();
}

bool MailComposition::isWritten() const
{
    const MailMessage now = message();
    if (now.toRecipients != m_prepared.toRecipients || now.subject != m_prepared.subject)
        return true;
    // Equal body text counts as untouched, even when the HTML flag differs.
    if (now.body == m_prepared.body)
        return false;
    // A plain body counts as written on any difference, and so does a change of format.
    if (now.bodyIsHtml != m_prepared.bodyIsHtml || !now.bodyIsHtml)
        return true;
    // Two HTML bodies that differ only in markup, such as "<p>Hi</p>" and "<div>Hi</div>", count
    // as untouched when MailComposer::plainText gives the same text for both.
    return MailComposer::plainText(now.body) != MailComposer::plainText(m_prepared.body);
}

void MailComposition::send()
{
    if (m_finished)
        return;
    // A pending discard question is dropped, so the sheet does not keep asking while it sends.
    setAskingToDiscard(false);
    const MailComposer::Finish outcome =
        m_composer ? m_composer->send(message()) : MailComposer::Finish{MailComposer::Failed, std::nullopt};
    finish(outcome, qtTrId("mail.failed.send"));
}

void MailComposition::save()
{
    if (m_finished)
        return;
    setAskingToDiscard(false);
    QString path;
    const MailComposer::Finish outcome = m_composer ? m_composer->saveDraft(message(), QDateTime::currentDateTime(), &path)
                                                    : MailComposer::Finish{MailComposer::Failed, std::nullopt};
    // The path is kept only after a successful save; any other outcome clears it.
    m_savedPath = outcome.result == MailComposer::Saved ? path : QString();
    finish(outcome, qtTrId("mail.failed.save"));
}

bool MailComposition::cancel()
{
    // An ended session returns true, so the caller may close the sheet.
    if (m_finished)
        return true;
    // Returning false tells the caller to show the discard question instead of closing.
    if (isWritten()) {
        setAskingToDiscard(true);
        return false;
    }
    finish({MailComposer::Cancelled, std::nullopt});
    return true;
}

void MailComposition::discard()
{
    if (m_finished)
        return;
    setAskingToDiscard(false);
    finish({MailComposer::Cancelled, std::nullopt});
}

void MailComposition::keepEditing()
{
    setAskingToDiscard(false);
}

void MailComposition::finish(const MailComposer::Finish &finish, const QString &failure)
{
    if (finish.result == MailComposer::Failed) {
        // The mail stays as the user wrote it, to send or save again.
        setFailure(finish.error ? failure + QLatin1Char(' ') + *finish.error : failure);
        Q_EMIT completed(finish.result, finish.error.value_or(QString()));
        return;
    }
    // A success clears any text left by an earlier failure.
    setFailure({});
    // One session ends once: a second tap while the sheet closes changes nothing.
    m_finished = true;
    Q_EMIT finishedChanged();
    // completed is emitted after finishedChanged, so a handler of completed already sees finished
    // set.
    Q_EMIT completed(finish.result, finish.error.value_or(QString()));
}

void MailComposition::setAskingToDiscard(bool asking)
{
    if (m_askingToDiscard == asking)
        return;
    m_askingToDiscard = asking;
    Q_EMIT askingToDiscardChanged();
}

void MailComposition::setFailure(const QString &failure)
{
    if (m_failure == failure)
        return;
    m_failure = failure;
    Q_EMIT failureChanged();
}

void MailComposition::setComposer(MailComposer *composer)
{
    if (m_composer == composer)
        return;
    m_composer = composer;
    Q_EMIT composerChanged();
}
