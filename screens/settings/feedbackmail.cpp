/*
 * Keeps one screen's feedback mail state. Whether a mail can be sent is asked of the composer on a
 * worker thread, and the answer is queued back to this object's thread. The sheet's flag, status,
 * error and draft path change together through setStatus, under one statusChanged.
 * componentComplete holds the first question back until the window has drawn its first frame, and
 * refresh() calls made while a question runs fold into one more question once it answers.
 */
#include "screens/settings/feedbackmail.h"

#include "platform/quick/firstframe.h"
#include "platform/urlopener.h"

#include <QFileInfo>
#include <QUrl>
#include <QQuickItem>
#include <QThread>

FeedbackMail::FeedbackMail(QObject *parent)
    : QObject(parent)
{
}

FeedbackMail::~FeedbackMail()
{
    // The probe reads the composer, which outlives the screens.
    if (m_probe)
        m_probe->wait();
}

void FeedbackMail::setComposer(MailComposer *composer)
{
    if (m_composer == composer)
        return;
    m_composer = composer;
    Q_EMIT composerChanged();
}

void FeedbackMail::componentComplete()
{
    // With no parent item in a window there is no frame to wait for, so the question is asked at
    // once.
    auto *item = qobject_cast<QQuickItem *>(parent());
    if (QQuickWindow *window = item ? item->window() : nullptr) {
        // Whatever asks before then (the window turning active, say) waits too.
        m_waitingForFirstFrame = true;
        // The guard drops the callback when this object is gone before the first frame.
        FirstFrame::whenShown(window, [self = QPointer(this)] {
            if (!self)
                return;
            self->m_waitingForFirstFrame = false;
            self->refresh();
        });
    } else {
        refresh();
    }
}

void FeedbackMail::refresh()
{
    if (!m_composer || m_waitingForFirstFrame)
        return;
    if (m_probe && m_probe->isRunning()) {
        m_askAgain = true;
        return;
    }
    // The previous thread has finished its work here; waiting joins it before the unique_ptr
    // deletes it.
    if (m_probe)
        m_probe->wait();
    m_probe.reset(QThread::create([this, composer = m_composer.data()] {
        const bool canSend = composer->canSendMail();
        // The answer is set on this object's thread, and a refresh asked for meanwhile runs only
        // now, so at most one thread probes at a time.
        QMetaObject::invokeMethod(this, [this, canSend] {
            setCanSendMail(canSend);
            if (std::exchange(m_askAgain, false))
                refresh();
        }, Qt::QueuedConnection);
    }));
    m_probe->start();
}

void FeedbackMail::setCanSendMail(bool canSend)
{
    if (m_canSendMail == canSend)
        return;
    m_canSendMail = canSend;
    Q_EMIT canSendMailChanged();
}

void FeedbackMail::setShowingMailView(bool show)
{
    if (show == m_showing)
        return;
    setFolderError({});
    if (show) {
        // The sheet can only be opened while mail can be sent; it can always close.
        if (m_canSendMail)
            setStatus(Status::Composing, true);
    } else {
        // A sent or saved mail keeps its status on closing. A failed or still-composing one
        // becomes Cancelled, with the error cleared and the draft path kept.
        const bool ended = m_status == Status::Saved || m_status == Status::Sent;
        setStatus(ended ? m_status : Status::Cancelled, false, {}, m_draftPath);
    }
}

void FeedbackMail::finish(MailComposer::Result result, const QString &error, const QString &draftPath)
{
    // An outcome that arrives while the sheet is closed is ignored, so it cannot overwrite the
    // status the close recorded.
    if (!m_showing)
        return;
    switch (result) {
    case MailComposer::Sent:
        return setStatus(Status::Sent, false);
    case MailComposer::Saved:
        return setStatus(Status::Saved, true, {}, draftPath);
    case MailComposer::Cancelled:
        return setStatus(Status::Cancelled, false);
    case MailComposer::Failed:
        return setStatus(Status::Failed, true, error);
    }
}

void FeedbackMail::showDraftFolder()
{
    UrlOpener *opener = m_composer ? m_composer->urlOpener() : nullptr;
    if (m_draftPath.isEmpty())
        return;
    // The folder's address goes to the desktop's file manager as it is: no shell.
    const QString folder = QFileInfo(m_draftPath).absolutePath();
    if (opener && opener->open(QUrl::fromLocalFile(folder)))
        setFolderError({});
    else
        setFolderError(qtTrId("mail.error.folderNotShown"));
}

void FeedbackMail::setStatus(Status status, bool showing, const QString &error, const QString &draftPath)
{
    if (m_status == status && m_showing == showing && m_error == error && m_draftPath == draftPath)
        return;
    m_status = status;
    m_showing = showing;
    m_error = error;
    m_draftPath = draftPath;
    Q_EMIT statusChanged();
}

void FeedbackMail::setFolderError(const QString &error)
{
    if (m_folderError == error)
        return;
    m_folderError = error;
    Q_EMIT folderErrorChanged();
}
