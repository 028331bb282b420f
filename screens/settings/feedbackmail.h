#pragma once

#include "platform/mailcomposer.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>

class QThread;

// The feedback mail of one screen that offers it (the catalogue's mail button, the
// settings' contact row): whether a mail client can take a mail, the mail sheet's
// flag and how the last mail ended. Whether mail can be sent is asked of the
// composer off the main thread, when the screen's window is first on screen and
// again at each refresh(), which the screen calls whenever it shows again.
class FeedbackMail : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(MailComposer *composer READ composer WRITE setComposer NOTIFY composerChanged REQUIRED)
    // False until the first answer is in.
    Q_PROPERTY(bool canSendMail READ canSendMail NOTIFY canSendMailChanged)
    // True while the mail sheet is shown.
    Q_PROPERTY(bool isShowingMailView READ isShowingMailView WRITE setShowingMailView NOTIFY statusChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    // The reason of a failure, when the composer gave one.
    Q_PROPERTY(QString error READ error NOTIFY statusChanged)
public:
    enum class Status { Idle, Composing, Sent, Saved, Cancelled, Failed };
    Q_ENUM(Status)

    explicit FeedbackMail(QObject *parent = nullptr);
    ~FeedbackMail() override;

    [[nodiscard]] MailComposer *composer() const { return m_composer; }
    void setComposer(MailComposer *composer);
    [[nodiscard]] bool canSendMail() const { return m_canSendMail; }
    [[nodiscard]] bool isShowingMailView() const { return m_status == Status::Composing; }
    // Opening needs a mail client; closing an open sheet without an outcome
    // counts as cancelled.
    void setShowingMailView(bool show);
    [[nodiscard]] Status status() const { return m_status; }
    [[nodiscard]] QString error() const { return m_error; }

    // Asks again whether a mail client can take a mail.
    Q_INVOKABLE void refresh();
    // Opens the mail sheet, or closes it when it is open.
    Q_INVOKABLE void toggleMailView() { setShowingMailView(!isShowingMailView()); }
    // The composer's outcome: records it and closes the sheet.
    Q_INVOKABLE void finish(MailComposer::Result result, const QString &error = {});

    void classBegin() override {}
    // Asks once the window is on screen: the probe may start a program, which
    // must not compete with drawing the first frame.
    void componentComplete() override;

Q_SIGNALS:
    void composerChanged();
    void canSendMailChanged();
    void statusChanged();

private:
    void setStatus(Status status, const QString &error = {});
    void setCanSendMail(bool canSend);

    QPointer<MailComposer> m_composer;
    bool m_canSendMail = false;
    Status m_status = Status::Idle;
    QString m_error;
    std::unique_ptr<QThread> m_probe;
    bool m_askAgain = false;
    bool m_waitingForFirstFrame = false;
};
