#pragma once

#include "platform/mailcomposer.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// The state of one mail composer sheet: the mail the user edits, and Send, Save and
// Cancel, each of which ends the session once and reports how it ended.
class MailComposition : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A composition is made with its mail, e.g. ContactViewController")
    // Hands the mail to the mail client or saves it; without one, Send and Save fail.
    Q_PROPERTY(MailComposer *composer READ composer WRITE setComposer NOTIFY composerChanged)
    Q_PROPERTY(QString recipients READ recipients WRITE setRecipients NOTIFY recipientsChanged)
    Q_PROPERTY(QString subject READ subject WRITE setSubject NOTIFY subjectChanged)
    Q_PROPERTY(QString body READ body WRITE setBody NOTIFY bodyChanged)
    Q_PROPERTY(bool bodyIsHtml READ bodyIsHtml NOTIFY bodyChanged)
    Q_PROPERTY(bool canSend READ canSend NOTIFY recipientsChanged)
    Q_PROPERTY(bool finished READ isFinished NOTIFY finishedChanged)
public:
    explicit MailComposition(QObject *parent = nullptr);

    void setToRecipients(const QStringList &recipients);
    void setMessageBody(const QString &body, bool isHtml);

    // The recipients as the To field shows them: addresses separated by ", ".
    [[nodiscard]] QString recipients() const { return m_recipients; }
    void setRecipients(const QString &recipients);
    [[nodiscard]] QString subject() const { return m_subject; }
    void setSubject(const QString &subject);
    [[nodiscard]] QString body() const { return m_body; }
    // The user's edit of the body, in the body's own format.
    void setBody(const QString &body);
    [[nodiscard]] bool bodyIsHtml() const { return m_bodyIsHtml; }
    [[nodiscard]] bool canSend() const;
    [[nodiscard]] bool isFinished() const { return m_finished; }

    // The mail as it stands now.
    [[nodiscard]] MailMessage message() const;

    void setComposer(MailComposer *composer);
    [[nodiscard]] MailComposer *composer() const { return m_composer; }

    Q_INVOKABLE void send();
    Q_INVOKABLE void save();
    Q_INVOKABLE void cancel();

Q_SIGNALS:
    void recipientsChanged();
    void subjectChanged();
    void bodyChanged();
    void finishedChanged();
    void composerChanged();
    // The session has ended: error holds the reason of a failure when one is known.
    void completed(MailComposer::Result result, const QString &error);

private:
    void finish(const MailComposer::Finish &finish);

    QString m_recipients;
    QString m_subject;
    QString m_body;
    bool m_bodyIsHtml = false;
    bool m_finished = false;
    QPointer<MailComposer> m_composer;
};
