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
// flag and how the last mail ended. Sending and cancelling close the sheet; after a
// failure the sheet stays open with the mail, and after saving it stays to say
// where the draft went until the user closes it. Whether mail can be sent is asked of the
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
    // The saved draft's file, once saved.
    Q_PROPERTY(QString draftPath READ draftPath NOTIFY statusChanged)
    // Why the draft's folder could not be shown, when it could not.
    Q_PROPERTY(QString folderError READ folderError NOTIFY folderErrorChanged)
public:
    enum class Status { Idle, Composing, Sent, Saved, Cancelled, Failed };
    Q_ENUM(Status)

    explicit FeedbackMail(QObject *parent = nullptr);
    ~FeedbackMail() override;

    [[nodiscard]] MailComposer *composer() const { return m_composer; }
    void setComposer(MailComposer *composer);
    [[nodiscard]] bool canSendMail() const { return m_canSendMail; }
    [[nodiscard]] bool isShowingMailView() const { return m_showing; }
    // Opening needs a mail client and starts a new mail; closing a sheet whose mail
    // was neither sent nor saved counts as cancelled.
    void setShowingMailView(bool show);
    [[nodiscard]] Status status() const { return m_status; }
    [[nodiscard]] QString error() const { return m_error; }
    [[nodiscard]] QString draftPath() const { return m_draftPath; }
    [[nodiscard]] QString folderError() const { return m_folderError; }

    // Asks again whether a mail client can take a mail.
    Q_INVOKABLE void refresh();
    // Opens the mail sheet, or closes it when it is open.
    Q_INVOKABLE void toggleMailView() { setShowingMailView(!isShowingMailView()); }
    // The composer's outcome: records it, and closes the sheet when the mail was
    // sent or cancelled. draftPath is the saved draft.
    Q_INVOKABLE void finish(MailComposer::Result result, const QString &error = {}, const QString &draftPath = {});
    // Opens the saved draft's folder in the file manager.
    Q_INVOKABLE void showDraftFolder();

    void classBegin() override {}
    // Asks once the window is on screen: nothing but drawing runs before the
    // first frame.
    void componentComplete() override;

Q_SIGNALS:
    void composerChanged();
    void canSendMailChanged();
    void statusChanged();
    void folderErrorChanged();

private:
    void setStatus(Status status, bool showing, const QString &error = {}, const QString &draftPath = {});
    void setCanSendMail(bool canSend);
    void setFolderError(const QString &error);

    QPointer<MailComposer> m_composer;
    bool m_canSendMail = false;
    Status m_status = Status::Idle;
    bool m_showing = false;
    QString m_error;
    QString m_draftPath;
    QString m_folderError;
    std::unique_ptr<QThread> m_probe;
    bool m_askAgain = false;
    bool m_waitingForFirstFrame = false;
};
