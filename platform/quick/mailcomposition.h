#pragma once

#include "platform/mailcomposer.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// The state of one mail composer sheet: the mail the user edits, and Send, Save and
// Cancel. Sending, saving and cancelling end the session once and report how it
// ended; a failed send or save is reported too but ends nothing, so that the mail
// stays to try again. Cancel throws a written mail away only once the user agrees.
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
    // True while Cancel asks whether to throw the written mail away.
    Q_PROPERTY(bool askingToDiscard READ isAskingToDiscard NOTIFY askingToDiscardChanged)
    // What went wrong with the last Send or Save, in words; empty once it is tried again.
    Q_PROPERTY(QString failure READ failure NOTIFY failureChanged)
    // The draft file once Save has written it.
    Q_PROPERTY(QString savedPath READ savedPath NOTIFY finishedChanged)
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
    [[nodiscard]] bool isAskingToDiscard() const { return m_askingToDiscard; }
    [[nodiscard]] QString failure() const { return m_failure; }
    [[nodiscard]] QString savedPath() const { return m_savedPath; }

    // Takes the mail as it stands as the untouched one: closing it asks nothing.
    void setPrepared();
    // The user changed the mail since it was prepared (the text of an HTML body
    // compared, not its markup, so that typing and deleting again leaves it untouched).
    [[nodiscard]] bool isWritten() const;

    // The mail as it stands now.
    [[nodiscard]] MailMessage message() const;

    void setComposer(MailComposer *composer);
    [[nodiscard]] MailComposer *composer() const { return m_composer; }

    Q_INVOKABLE void send();
    Q_INVOKABLE void save();
    // Ends an untouched mail at once; for a written one, asks first and returns false.
    Q_INVOKABLE bool cancel();
    // The answers to that question.
    Q_INVOKABLE void discard();
    Q_INVOKABLE void keepEditing();

Q_SIGNALS:
    void recipientsChanged();
    void subjectChanged();
    void bodyChanged();
    void finishedChanged();
    void composerChanged();
    void askingToDiscardChanged();
    void failureChanged();
    // How the session ended, or a failure that left it open: error holds the
    // reason of a failure when the composer gave one.
    void completed(MailComposer::Result result, const QString &error);

private:
    void finish(const MailComposer::Finish &finish, const QString &failure = {});
    void setAskingToDiscard(bool asking);
    void setFailure(const QString &failure);

    QString m_recipients;
    QString m_subject;
    QString m_body;
    bool m_bodyIsHtml = false;
    bool m_finished = false;
    bool m_askingToDiscard = false;
    QString m_failure;
    QString m_savedPath;
    MailMessage m_prepared;
    QPointer<MailComposer> m_composer;
};
